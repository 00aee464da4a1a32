// Setwright's dialog (IDD_SETWRIGHT), where the user creates profiles, and
// the two threads around it: the one it runs on and the skin-list fill.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace setwright {

class SetupSession;

// The dialog gets its skin names from the fill thread in this message; the
// lParam is a std::vector<std::string>* that the dialog takes over.
const UINT WM_SKINNAMES = WM_APP + 1;

// Runs the dialog modally, owned by the backdrop, then closes the backdrop.
void WizardDialogThread(HWND backdrop, std::shared_ptr<SetupSession> session);

// Lists the skin folders of the program folder and posts them to the dialog.
void FillSkinListThread(HWND dialog, const std::string& programFolder);

INT_PTR CALLBACK WizardDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setwright
