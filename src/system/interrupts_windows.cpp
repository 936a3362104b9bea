// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/interrupts.h"

#include <windows.h>

#include <atomic>

namespace quadrix {
namespace {

std::atomic<InterruptCleanup> cleanupNow{nullptr};
std::atomic<bool> interrupted{false};
thread_local int heldBackDepth = 0;

// What the program holds back the interrupts with, and the clean-up takes
// before it runs.
struct HeldBackSection {
  HeldBackSection() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
};
CRITICAL_SECTION& Section() {
  static HeldBackSection held;
  return held.section;
}

// The handles of files the clean-up removes (a run has a few).
constexpr int kHandleSlots = 32;
std::atomic<void*> handlesToClose[kHandleSlots];

// Windows calls this on a thread of its own.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  const InterruptCleanup cleanup = cleanupNow.load();
  if (!cleanup) return FALSE;
  interrupted.store(true);
  EnterCriticalSection(&Section());  // the program's step that must not be cut in half ends first
  for (std::atomic<void*>& slot : handlesToClose) {
    if (void* handle = slot.exchange(nullptr)) CloseHandle(handle);
  }
  cleanup();
  // As Windows ends a program on Ctrl+C, and without the C library's exit
  // handlers, which could wait for a lock the program's thread holds.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

struct InterruptScope::Saved {
  InterruptCleanup previousCleanup = nullptr;
};

InterruptScope::InterruptScope(InterruptCleanup cleanup) : saved_(std::make_unique<Saved>()) {
  Section();  // made before any interrupt can come
  saved_->previousCleanup = cleanupNow.exchange(cleanup);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptScope::~InterruptScope() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  cleanupNow.store(saved_->previousCleanup);
}

struct InterruptsHeldBack::Saved {};

InterruptsHeldBack::InterruptsHeldBack() {
  EnterCriticalSection(&Section());
  ++heldBackDepth;
}

InterruptsHeldBack::~InterruptsHeldBack() {
  --heldBackDepth;
  LeaveCriticalSection(&Section());
  // An interrupt came meanwhile: its clean-up now runs and ends the
  // process; this thread goes no further.
  if (heldBackDepth == 0 && interrupted.load()) Sleep(INFINITE);
}

bool InterruptsHeldBack::InterruptWaiting() const { return interrupted.load(); }

void CloseOnInterrupt(void* handle) {
  for (std::atomic<void*>& slot : handlesToClose) {
    void* free = nullptr;
    if (slot.compare_exchange_strong(free, handle)) return;
  }
}

void KeepOnInterrupt(void* handle) {
  if (!handle) return;
  for (std::atomic<void*>& slot : handlesToClose) {
    void* expected = handle;
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

}  // namespace quadrix
