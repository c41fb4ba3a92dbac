// The login dialog on the virtual display: it shows the known classes and users with the language's
// texts, takes a new user typed in, and closes with OK once the user's folders exist.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <fstream>

#include "personification_dialog.h"
#include "temp_folder.h"
#include "window_testing.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

TEST(LoginDialog, FilledAndConfirmedMakesTheUsersFolders) {
    platform::testing::TempFolder folder;
    const fs::path install = folder.path() / "install";
    const fs::path users = install / "users" / "pupils";
    fs::create_directories(users);
    std::ofstream(users / "users.xml") << "<users><last class='7-А'/><class name='7-А' last='Ян'>"
                                          "<user name='Ян'/></class></users>";
    LanguageStrings texts;
    texts.Store("personificDlgName", "Реєстрація");
    texts.Store("dlgStaticCategory", "Клас");
    texts.Store("dlgStaticName", "Ім'я");
    texts.Store("buttonYes", "Так");
    texts.Store("buttonNo", "Ні");
    CModuleSettings settings(install, platform::Hive(folder.path() / "user.hive"));
    Personification login(install, settings, texts);
    login.SetUsersFolder("users\\pupils", "kiv.class.");
    CollectingMessageSink messages;

    auto* dialog = new CPersonification(nullptr, login, messages, texts);
    bool checked = false;
    dialog->CallAfter([&] {
        ASSERT_TRUE(testing::pump_until([&] { return dialog->IsShownOnScreen(); }));
        EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Реєстрація"));
        EXPECT_EQ(dialog->ClassBox()->GetValue(), wxString::FromUTF8("7-А"));
        EXPECT_EQ(dialog->UserBox()->GetValue(), wxString::FromUTF8("Ян"));
        dialog->UserBox()->ChangeValue(wxString::FromUTF8("Марта Бондар"));
        testing::save_png(testing::window_shot(dialog), SCREENSHOT_FOLDER, "login_dialog");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->ProcessEvent(ok);
        checked = true;
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);  // refused: the messages say why
    });
    EXPECT_EQ(dialog->DoModal(), wxID_OK);
    dialog->Destroy();
    EXPECT_TRUE(checked);
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
    EXPECT_TRUE(login.IsNewUser());
    EXPECT_TRUE(fs::exists(users / "7-А" / "Марта Бондар" / "blessons" / "kiv.class.9" / "toc.xml"));
    EXPECT_EQ(settings.GetUserName(), "Марта Бондар");
    EXPECT_TRUE(fs::exists(fs::path(SCREENSHOT_FOLDER) / "login_dialog.png"));
}

}  // namespace
}  // namespace framework
