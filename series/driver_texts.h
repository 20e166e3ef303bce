#pragma once

#include <string_view>

#include "text_io/console.h"

// The run driver's fixed console texts, each exactly as users and their scripts know it.
namespace quarnell {

// The banner's ownership line, its own wording in the frame of asterisks. The documentation
// shows it dotted out; the tests take it from here.
inline constexpr std::string_view kOwnershipLine =
    "*       Event series for hydrological model runs       *";

// The opening banner, a blank line and the pointer to evt_info.txt.
void put_opening(ComposingConsole& console);

// The five lines that warn of overwritten files, and a blank line.
void put_opening_warnings(ComposingConsole& console);

// Shown once, in the first event, before the first event file: the warning and the recent
// changes, each followed by a pause.
void show_warning_block(ComposingConsole& console);

// The lines on the events list, the closing banner and the pointer to evt_info.txt.
void put_closing(ComposingConsole& console);

}  // namespace quarnell
