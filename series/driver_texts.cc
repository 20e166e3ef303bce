/*
 * Writes the fixed console texts of a run: the framed banner with the pointer to evt_info.txt at
 * the opening and the closing, the warnings before any question, and a warning block that pauses
 * twice for Enter. Each text goes out through a StandardOutput on the ComposingConsole, one
 * free-form line for each string.
 */
#include "series/driver_texts.h"

#include <string_view>

#include "text_io/free_line.h"

namespace quarnell {
namespace {

constexpr std::string_view kInformation =
    "Please see file evt_info.txt for information re: this run";

enum class BannerKind { kOpening, kClosing };

// The framed box of eleven lines that opens and closes a run; only the date line differs.
void put_banner(RecordSink& out, BannerKind kind) {
  constexpr std::string_view kEdge = "********************************************************";
  constexpr std::string_view kSide = "*                                                      *";
  // The two program lines differ only in a comma and the spacing before the date; both keep the
  // frame's width.
  const std::string_view program = kind == BannerKind::kOpening
                                       ? "*         Program quarnell    Jun. 23 2015             *"
                                       : "*         Program quarnell   Jun. 23, 2015             *";
  // Eleven lines: edge, then the name, program, version and ownership lines, each framed by blank
  // sides, then edge.
  for (const std::string_view line :
       {kEdge, kSide, std::string_view("*                  KESTRAVO (TM)                       *"),
        kSide, program, kSide,
        std::string_view("*                   Version 9.9a                       *"), kSide,
        kOwnershipLine, kSide, kEdge}) {
    put_free_line(out, {line});
  }
}

}  // namespace

void put_opening(ComposingConsole& console) {
  StandardOutput out(console);
  put_banner(out, BannerKind::kOpening);
  // The blank line separates the banner from the information line.
  put_free_line(out, {});
  put_free_line(out, {kInformation});
}

void put_opening_warnings(ComposingConsole& console) {
  StandardOutput out(console);
  put_free_line(out, {"event selection program"});
  put_free_line(out, {"warning: no damage yet, but if you enter the name"});
  put_free_line(out, {"of an existing event, all old files by that name"});
  put_free_line(out, {"and the series of events following"});
  put_free_line(out, {"will be over written. enter ^c or ^break to stop"});
  put_free_line(out, {});
}

void show_warning_block(ComposingConsole& console) {
  StandardOutput out(console);
  put_free_line(out, {"                     if names correspond"});
  put_free_line(out, {"WARNING:"});
  put_free_line(out, {"Existing evt files may be overwritten"});
  put_free_line(out, {"                     if names correspond"});
  put_free_line(out, {"Hit Ctrl C to abort"});
  // The run waits here until Enter is read, so the older-change notes appear only after the
  // warning has been acknowledged.
  pause_run(console, "Hit enter to continue");
  put_free_line(out, {});
  put_free_line(out, {"recent change(s):"});
  put_free_line(out, {"8/12/2011 - `ensimflg` has been replaced by `kenueflg`"});
  put_free_line(out, {"in the new evt file"});
  put_free_line(out, {"Pre-existing programs will not accept `kenueflg` &"});
  put_free_line(out, {"will produce an error"});
  put_free_line(out, {"Please update all executables"});
  put_free_line(out, {"New exec`s will recognize ensimflg & kenueflg"});
  put_free_line(out, {"so there is no need to edit your data files"});
  put_free_line(out, {});
  // A second wait, so those notes stay on screen until the user goes on.
  pause_run(console, "Hit enter to continue");
}

void put_closing(ComposingConsole& console) {
  StandardOutput out(console);
  put_free_line(out, {"A file called event\\events_to_follow.txt"});
  put_free_line(out, {"has been written"});
  put_free_line(out, {"This list can be used in the first event file"});
  put_free_line(out, {"of a connected set of events"});
  put_free_line(out, {});
  // The closing banner follows the note on the list file, the reverse of the opening order.
  put_banner(out, BannerKind::kClosing);
  put_free_line(out, {});
  put_free_line(out, {kInformation});
}

}  // namespace quarnell
