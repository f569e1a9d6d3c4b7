#include "runner/windows/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <ios>

namespace dravolin::runner {
namespace {

void createConsole(EngineLibrary& engine) {
  if (!AllocConsole()) return;
  // When a stream cannot be reopened, its descriptor at least follows standard output's.
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) _dup2(_fileno(stdout), 1);
  if (std::freopen("CONOUT$", "w", stderr) == nullptr) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
  if (const EngineApi* api = engine.api()) api->resyncOutputStreams();
}

}  // namespace

void attachConsole(EngineLibrary& engine) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) createConsole(engine);
}

}  // namespace dravolin::runner
