/*
 * Starts child processes for the Windows tests with standard handles that the child inherits.
 * inheritable_file and make_pipe make those handles inheritable. ChildProcess passes them with
 * handle inheritance on, then closes this program's copies whether or not the start worked, so the
 * constructor owns them in every case. wait, exit_status and terminate act on the process handle
 * kept from the start.
 */
#include "tests/windows/child_process.h"

namespace quarnell::tests {

HANDLE inheritable_file(const std::string& path, DWORD access, DWORD disposition) {
  // bInheritHandle TRUE lets a child created with handle inheritance receive the handle.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool make_pipe(bool child_reads, Pipe& pipe) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
  // When the child reads, our end is the write end, and the reverse when the child writes.
  pipe = {child_reads ? write_end : read_end, child_reads ? read_end : write_end};
  // Without this a child would also inherit our end. For a pipe the child reads, it would then
  // keep the write end open itself and never see its input end.
  SetHandleInformation(pipe.ours, HANDLE_FLAG_INHERIT, 0);
  return true;
}

ChildProcess::ChildProcess(std::string command_line, StandardHandles handles, DWORD creation_flags,
                           const std::string& directory) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = handles.in;
  startup.hStdOutput = handles.out;
  startup.hStdError = handles.err;
  started_ =
      CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, creation_flags, nullptr,
                     directory.empty() ? nullptr : directory.c_str(), &startup, &process_) != 0;
  const DWORD error = GetLastError();  // for the caller's report when the start failed
  for (const HANDLE handle : {handles.in, handles.out, handles.err}) CloseHandle(handle);
  SetLastError(error);
}

ChildProcess::~ChildProcess() {
  // After a failed start `process_` is still zero-filled, so there are no handles to close.
  if (!started_) return;
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool ChildProcess::wait(DWORD milliseconds) {
  // A timeout or a failed wait both give false.
  return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::exit_status() const {
  DWORD status = 0;
  // A process that is still running reports STILL_ACTIVE here; a failed call leaves 0.
  GetExitCodeProcess(process_.hProcess, &status);
  return status;
}

void ChildProcess::terminate(UINT status) { TerminateProcess(process_.hProcess, status); }

}  // namespace quarnell::tests
