// The login dialog on the virtual display: it shows the known classes and users with the language's
// texts, takes a new user typed in, closes with OK once the user's folders exist, and answers Enter and
// Escape typed in the user's box.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include <fstream>

#include "personification_dialog.h"
#include "temp_folder.h"
#include "window_testing.h"

namespace framework {
namespace {

namespace fs = std::filesystem;
using testing::drive_modal;
using testing::ModalRun;

class LoginDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(users);
        std::ofstream(users / "users.xml") << "<users><last class='7-А'/><class name='7-А' last='Ян'>"
                                              "<user name='Ян'/></class></users>";
        texts.Store("personificDlgName", "Реєстрація");
        texts.Store("dlgStaticCategory", "Клас");
        texts.Store("dlgStaticName", "Ім'я");
        texts.Store("buttonYes", "Так");
        texts.Store("buttonNo", "Ні");
        login.SetUsersFolder("users\\pupils", "kiv.class.");
    }

    // Shows a new dialog modally with `act` run on it; the dialog's answer.
    int show(const std::function<void(CPersonification&)>& act) {
        auto* dialog = new CPersonification(nullptr, login, messages, texts);
        int answer = wxID_NONE;
        const ModalRun run =
            drive_modal([&] { answer = dialog->DoModal(); }, [&](wxDialog&) { act(*dialog); });
        dialog->Destroy();
        EXPECT_TRUE(run.shown && run.closed);
        return answer;
    }

    platform::testing::TempFolder folder;
    const fs::path install = folder.path() / "install";
    const fs::path users = install / "users" / "pupils";
    LanguageStrings texts;
    CModuleSettings settings{install, platform::Hive(folder.path() / "user.hive")};
    Personification login{install, settings, texts};
    CollectingMessageSink messages;
};

TEST_F(LoginDialogTest, FilledAndConfirmedMakesTheUsersFolders) {
    const int answer = show([&](CPersonification& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Реєстрація"));
        EXPECT_EQ(dialog.ClassBox()->GetValue(), wxString::FromUTF8("7-А"));
        EXPECT_EQ(dialog.UserBox()->GetValue(), wxString::FromUTF8("Ян"));
        dialog.UserBox()->ChangeValue(wxString::FromUTF8("Марта Бондар"));
        testing::save_png(testing::window_shot(&dialog), SCREENSHOT_FOLDER, "login_dialog");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.GetEventHandler()->ProcessEvent(ok);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
    EXPECT_TRUE(login.IsNewUser());
    EXPECT_TRUE(fs::exists(users / "7-А" / "Марта Бондар" / "blessons" / "kiv.class.9" / "toc.xml"));
    EXPECT_EQ(settings.GetUserName(), "Марта Бондар");
    EXPECT_TRUE(fs::exists(fs::path(SCREENSHOT_FOLDER) / "login_dialog.png"));
}

// A new user typed into the user's box with real keys, then Escape leaves with nothing recorded and Enter
// logs the user in.
TEST_F(LoginDialogTest, EnterInTheUsersBoxConfirmsEscapeCancels) {
    const struct {
        int key;
        int answer;
        bool recorded;
    } cases[] = {{WXK_ESCAPE, wxID_CANCEL, false}, {WXK_RETURN, wxID_OK, true}};
    wxUIActionSimulator simulator;
    for (const auto& c : cases) {
        const int answer = show([&](CPersonification& dialog) {
            dialog.UserBox()->SetFocus();
            ASSERT_TRUE(testing::pump_until([&] { return dialog.UserBox()->HasFocus(); }));
            simulator.Text("marta");
            testing::pump_until([&] { return dialog.UserBox()->GetValue() == "marta"; });
            EXPECT_EQ(dialog.UserBox()->GetValue(), "marta");
            simulator.Char(c.key);
        });
        EXPECT_EQ(answer, c.answer) << c.key;
        EXPECT_EQ(settings.GetUserName() == "marta", c.recorded) << c.key;
        EXPECT_EQ(fs::exists(users / "7-А" / "marta"), c.recorded) << c.key;
    }
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

}  // namespace
}  // namespace framework
