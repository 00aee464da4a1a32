// Resource and control ids of Setwright, named as resource.h names
// Frameshelf's. Plain defines: the resource compiler reads this file too.
#pragma once

// Setwright dialog (WizardDialog.rc): creating profiles.
#define IDD_SETWRIGHT 101
#define IDC_SW_SKINS 1000  // sorted list of the skin folders
#define IDC_SW_NAME 1001   // profile name, at most 20 characters
#define IDC_SW_CANCEL 1008
#define IDC_SW_CREATE 1007
#define IDC_SW_DEFAULT 1009  // "This is my default profile"
#define IDC_SW_FINISH 1010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
