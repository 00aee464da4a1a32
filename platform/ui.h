// The user-interface seam: message boxes, the owners of boxes and common
// dialogs, the beep and the wait cursor. The core reports to the user only
// through these calls; the Win32 build shows real message boxes, tests
// install a recorder (see ui_recorder.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Flags and answers carry the values of the Win32 message-box API, so the
// Win32 half passes them through untouched.
enum : unsigned {
    kOk = 0x0,
    kOkCancel = 0x1,
    kYesNoCancel = 0x3,
    kYesNo = 0x4,
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
    kDefButton2 = 0x100,
    // The No of a Yes/No question whose Yes destroys data: Enter must not.
    kDefaultNo = kDefButton2,
    kTaskModal = 0x2000,
};

enum : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdYes = 6,
    kIdNo = 7,
};

using Window = void*;  // an HWND on Win32, opaque to the core

// Shows a message box shaped like MessageBoxA and returns the button pressed.
//
// Every box has an owner, the window the user works in, so that the owner is
// disabled while the box is up and the box stays above it: `owner` when one
// is given (a page or a control stands for the window it sits in; a window
// under a modal dialog gives way to that dialog), else the owner of this
// thread's boxes (BoxOwner), else the thread's active window, else its
// uppermost enabled window; no owner only while the program has no window
// yet (start-up). A worker's box is shown by the GUI thread through the
// hand-over (platform/thread.h), unless its owner is a window of the worker
// itself (a dialog it runs) or it runs a part of thread::RunParts, and the
// worker waits for the answer.
//
// A null caption shows the program's name (SetProgramName).
int Message(Window owner, const char* text, const char* caption, unsigned flags);

// The name the boxes of this program carry when their caller gives them no
// caption: "Frameshelf" unless the program's start-up names another
// ("Setwright").
void SetProgramName(const char* name);
const char* ProgramName();

// The owner a box or a common dialog shown on this thread gets for
// `requested`, as Message chooses it; null when there is no window. The
// common dialogs (file, folder, printer, colour) take their owner from here.
Window OwnerFor(Window requested);

// While an instance lives, the boxes its thread shows without an owner are
// owned by `window`: a worker names the window that started its work.
class BoxOwner {
public:
    explicit BoxOwner(Window window);
    ~BoxOwner();
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;

private:
    Window previous_;
};

// A command that runs long work and must not start again while it runs:
// a click posted to a window reaches it even while the window is disabled
// under a box, so the command itself says no. Made on the GUI thread around
// the work; `Started()` is false for a start made while `running` is set,
// and its caller returns at once.
class SingleRun {
public:
    explicit SingleRun(bool& running) : running_(running), started_(!running) { running_ = true; }
    ~SingleRun()
    {
        if (started_) running_ = false;
    }
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;
    bool Started() const { return started_; }

private:
    bool& running_;
    bool started_;
};

// The short error beep (MessageBeep with the error sound).
void Beep();
// The warning beep that comes before a question (MessageBeep with the
// exclamation sound).
void BeepWarning();

// Shows the hourglass while an instance lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    [[maybe_unused]] void* previous_;  // what the Win32 half restores
};

// Replaces what MessageBox does, for the whole process; an empty function
// restores the platform's own. Used by the test recorder.
using MessageBoxHandler = std::function<int(Window, const char*, const char*, unsigned)>;
// Gives back the handler it replaces, so that handlers nest.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// A message box a thread kept instead of showing it (HeldMessages).
struct HeldMessage {
    std::string text;
    std::string caption;
    bool hasCaption = false;
    unsigned flags = 0;
};

// While an instance lives, the boxes its thread shows are kept instead, and
// answered OK: a worker that loads a list apart keeps what the load tells,
// and the GUI thread shows it later, owned by its window (Show). Only boxes
// with an OK button alone are meant to be kept. Instances on one thread do
// not nest.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The boxes kept so far, in order; the instance keeps holding.
    std::vector<HeldMessage> Take();
};

// Shows a kept box, owned by `owner`.
void Show(Window owner, const HeldMessage& message);

// Convenience for the many error boxes whose caller names no owner and no
// caption: the seam chooses the owner, the program's name is the caption.
inline void ShowError(const char* text) { Message(nullptr, text, nullptr, kIconError); }
inline void ShowError(const std::string& text) { ShowError(text.c_str()); }

// The message every failed allocation shows.
extern const char* const kOutOfMemoryText;
void ShowOutOfMemory();

}  // namespace ui
