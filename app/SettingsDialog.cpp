// The Settings dialog (IDD_SETTINGS): the form of SettingsForm.h in its
// controls, the two colour swatches with the colour picker, and "Apply".
#include "app/SettingsDialog.h"

#include <commdlg.h>

#include "app/AppState_win.h"
#include "app/SettingsForm.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"

namespace {

// In the order of AssignMovieNumberValue.
const int kNumberingButtons[] = {IDC_SETTINGS_NUMBER_ALPHABET, IDC_SETTINGS_NUMBER_BY_ID, IDC_SETTINGS_NUMBER_MANUALLY};

struct FlagControl {
    int id;
    bool SettingsForm::*flag;
};
const FlagControl kFlagControls[] = {
    {IDC_SETTINGS_FORMAT_CONVERSION, &SettingsForm::autoConvert},
    {IDC_SETTINGS_AUTO_SAVE, &SettingsForm::autoSave},
    {IDC_SETTINGS_AUTO_IMDB, &SettingsForm::autoIMDb},
    {IDC_SETTINGS_TITLE_CORRECTION, &SettingsForm::titleCorrection},
    {IDC_SETTINGS_GENRE_CORRECTION, &SettingsForm::genreCorrection},
    {IDC_SETTINGS_AKA_CORRECTION, &SettingsForm::akaCorrection},
};

// The dialog's own while it is open: the swatches' brushes.
struct SettingsSwatches {
    gdi::Brush text;
    gdi::Brush background;
};

// The custom colours of the colour picker, kept for the whole run.
COLORREF CustomColors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

void ShowForm(HWND dialog, const SettingsForm& form)
{
    for (int value = 0; value < 3; ++value) SetCheck(dialog, kNumberingButtons[value], form.numbering == value);
    for (const FlagControl& control : kFlagControls) SetCheck(dialog, control.id, form.*control.flag);
    SetCheck(dialog, IDC_SETTINGS_UPDATE_FROM_TITLE, form.search == kSearchByTitle);
    SetCheck(dialog, IDC_SETTINGS_UPDATE_FROM_URL, form.search != kSearchByTitle);
    SetEditText(dialog, IDC_SETTINGS_SUBDOMAIN, form.subdomain);
}

// False (the field named) when the typed base address cannot be stored.
bool ReadForm(HWND dialog, SettingsForm& form)
{
    form = FormFromSettings(UserSettings);
    for (int value = 0; value < 3; ++value)
        if (GetCheck(dialog, kNumberingButtons[value])) form.numbering = static_cast<int16_t>(value);
    for (const FlagControl& control : kFlagControls) form.*control.flag = GetCheck(dialog, control.id);
    form.search = GetCheck(dialog, IDC_SETTINGS_UPDATE_FROM_TITLE) ? kSearchByTitle : kSearchByURL;
    return ReadTypedText(dialog, IDC_SETTINGS_SUBDOMAIN, "IMDb Subdomain", form.subdomain);
}

INT_PTR OnInitDialog(HWND dialog)
{
    SettingsSwatches& swatches = dialogs::MakeState<SettingsSwatches>(dialog);
    ShowForm(dialog, FormFromSettings(UserSettings));
    swatches.text.Reset(::CreateSolidBrush(App.textColor));
    swatches.background.Reset(::CreateSolidBrush(App.backgroundColor));
    return TRUE;
}

// The two swatches are painted in their colours; other statics keep the
// system's.
INT_PTR OnCtlColorStatic(HWND dialog, HWND control)
{
    SettingsSwatches* swatches = dialogs::StateOf<SettingsSwatches>(dialog);
    if (!swatches) return FALSE;
    if (control == ::GetDlgItem(dialog, IDC_SETTINGS_TEXT_SWATCH))
        return reinterpret_cast<INT_PTR>(swatches->text.Get());
    if (control == ::GetDlgItem(dialog, IDC_SETTINGS_BACKGROUND_SWATCH))
        return reinterpret_cast<INT_PTR>(swatches->background.Get());
    return FALSE;
}

bool PickColour(HWND dialog, COLORREF& colour)
{
    CHOOSECOLORA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(dialog));
    request.rgbResult = colour;
    request.lpCustColors = CustomColors;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorA(&request)) return false;
    colour = request.rgbResult;
    return true;
}

// A picked colour is in force for every dialog at once; it reaches
// "Settings.dat" with the next write of the settings.
void OnEditTextColour(HWND dialog, SettingsSwatches& swatches)
{
    COLORREF colour = App.textColor;
    if (!PickColour(dialog, colour)) return;
    swatches.text.Reset(::CreateSolidBrush(colour));
    App.textColor = colour;
    UserSettings.SetTextColor(colour);
    ::InvalidateRect(::GetDlgItem(dialog, IDC_SETTINGS_TEXT_SWATCH), nullptr, TRUE);
}

void OnEditBackgroundColour(HWND dialog, SettingsSwatches& swatches)
{
    COLORREF colour = App.backgroundColor;
    if (!PickColour(dialog, colour)) return;
    swatches.background.Reset(::CreateSolidBrush(colour));
    App.backgroundColor = colour;
    App.dialogBrush.Reset(::CreateSolidBrush(colour));
    UserSettings.SetBackgroundColor(colour);
    ::InvalidateRect(::GetDlgItem(dialog, IDC_SETTINGS_BACKGROUND_SWATCH), nullptr, TRUE);
    ::InvalidateRect(dialog, nullptr, TRUE);
}

void EndSettings(HWND dialog)
{
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

void OnApply(HWND dialog)
{
    SettingsForm form;
    if (!ReadForm(dialog, form)) return;
    // A base address the retrieval could not build on is never stored.
    if (!IsUsableSubdomain(form.subdomain, SettingsFormat)) {
        ui::Message(dialog, SubdomainRefusalText(SettingsFormat).c_str(), nullptr, ui::kIconError);
        ::SetFocus(::GetDlgItem(dialog, IDC_SETTINGS_SUBDOMAIN));
        return;
    }
    bool renumber = RenumberRequested(form, UserSettings) >= 0 &&
                    ui::Message(dialog, kRenumberWarningText, "Confirmation", ui::kYesNo | ui::kIconWarning) ==
                        ui::kIdYes;
    ApplySettingsForm(form, renumber, UserSettings, MainMovieList);
    files::SetCurrentFolder(Config.dataFolder);
    UserSettings.Save(Config.DataFilePath(kSettingsFile), SettingsFormat);
    // The new numbers are a change of the main list.
    if (renumber) storelink::SaveListsWhenAutoSave();
    EndSettings(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    SettingsSwatches* swatches = dialogs::StateOf<SettingsSwatches>(dialog);
    if (!swatches) return FALSE;
    switch (id) {
    case IDC_SETTINGS_TEXT_EDIT: OnEditTextColour(dialog, *swatches); return TRUE;
    case IDC_SETTINGS_BACKGROUND_EDIT: OnEditBackgroundColour(dialog, *swatches); return TRUE;
    case IDC_SETTINGS_APPLY: OnApply(dialog); return TRUE;
    case IDCANCEL: return TRUE;  // Escape does nothing; the close box closes
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Settings dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLOREDIT: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORSTATIC: return OnCtlColorStatic(dialog, reinterpret_cast<HWND>(lParam));
        case WM_CLOSE: EndSettings(dialog); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        case WM_NCDESTROY: dialogs::FreeState<SettingsSwatches>(dialog); return FALSE;
        }
        return FALSE;
    });
}
