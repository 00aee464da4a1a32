// The GDI objects the program holds do not grow when a skin is applied, the
// profile is switched or the About box is shown: every object has an owner
// that frees it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AboutDialog.h"
#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "tests/support/WinMessages.h"
#include "tests/win/FrameshelfFixture.h"

namespace {

// The GDI objects of this process. Wine's GetGuiResources counts nothing
// (it answers 0); there every live object of the process's handle table
// answers GetObjectType for its bare table index.
size_t GdiObjectCount()
{
    DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0) return count;
    size_t live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

TEST(GdiObjects, DoNotGrowWithSkinsProfilesOrTheAboutBox)
{
    fixture::Installation install;
    fixture::AddAlternateSkin(install);
    ui::Recorder boxes;
    boxes.SetDefaultAnswer(ui::kIdNo);
    HWND window = fixture::StartMainWindow(install);
    ASSERT_NE(nullptr, window);
    ::SendMessageA(window, WM_COMMAND, IDC_MAIN_VIEW, 0);
    std::string ini = install.ProfileFile("Anna", "Anna.ini");

    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"a skin apply",
         [&] {
             CurrentSkin.Apply(CurrentSkin.name, "Alternate", MainSkinWindows(), ini);
             CurrentSkin.Apply(CurrentSkin.name, "Default", MainSkinWindows(), ini);
         }},
        {"a profile switch",
         [] {
             storelink::OpenProfile("Bea");
             storelink::OpenProfile("Anna");
         }},
        {"the About box",
         [&] {
             HWND about = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDlgProc, 0);
             ASSERT_NE(nullptr, about);
             ::UpdateWindow(about);
             ::SendMessageA(about, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
             ::DestroyWindow(about);
         }},
    };
    for (const Step& step : steps) {
        // The first time may make what the system keeps for good (fonts,
        // a DC's defaults); from then on every round gives back all it made.
        step.run();
        testing_support::PumpQueuedMessages();
        size_t before = GdiObjectCount();
        ASSERT_GT(before, 0u);
        for (int round = 0; round < 3; ++round) step.run();
        testing_support::PumpQueuedMessages();
        EXPECT_LE(GdiObjectCount(), before) << step.what;
    }
    EXPECT_EQ("Anna", App.profileName);
    EXPECT_EQ("Default", CurrentSkin.name);
    fixture::EndMainWindow(window);
}

}  // namespace
