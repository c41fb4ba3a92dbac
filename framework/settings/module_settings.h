// The settings of every program module: the shared values under "SOFTWARE\Quarnel\Tarvelon" (nothing is
// cached, so a value one program writes is what the next read in any other program sees), the standard
// paths below the install folder, the fixed colour table with its cached brushes, and the grid cell size.
//
// Texts are UTF-8. Paths are the install folder with "/" and a relative part appended.
#pragma once

#include <wx/brush.h>
#include <wx/colour.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "language_strings.h"
#include "message_sink.h"
#include "tarvelon_settings.h"

namespace framework {

// The program numbers shared by the settings and the launcher.
enum ProgramKind : int {
    kStepdesk = 1,
    kPlotdesk = 2,
    kCalcdesk = 3,
    kPlandesk = 4,
    kClassdesk = 5,
};

// The grade module folders below "modules/" that `Module` may name.
inline constexpr std::string_view kGradeModules[] = {"kiv.class.7", "kiv.class.8", "kiv.class.9"};

// Shows a document, given as a "file://" URL, in the desktop's default browser; false when the browser could
// not be started.
using DocumentOpener = std::function<bool(const std::string& url)>;

class CModuleSettings {
  public:
    // The process's settings: the install folder of the running program and the user hive of this user,
    // messages to the default sink, documents shown by the desktop's browser. Created on first use.
    static CModuleSettings* Instance();
    // Deletes the process's settings (brushes included); the next Instance creates a fresh object.
    static void Release();

    // Settings of an explicit install folder (empty when none was found) and user hive.
    CModuleSettings(std::filesystem::path install_folder, platform::Hive user_hive,
                    MessageSink& messages = DefaultMessageSink(), DocumentOpener open_document = {});
    CModuleSettings(const CModuleSettings&) = delete;
    CModuleSettings& operator=(const CModuleSettings&) = delete;

    // The install folder followed by "/"; empty when the program lies in no install folder.
    std::string GetInstallPath() const;
    // One of kGradeModules; "kiv.class.7" for a missing value and any other text, which would lead out of
    // the modules folder or to no module. A user hive that cannot be read gives the first grade too, and the
    // user is told once, with the file and the reason, rather than finding another grade's module.
    std::string GetModule() const;
    std::string GetClass() const;  // "class_7" by default
    std::string GetUserClass() const;
    std::string GetUserName() const;
    std::string GetTeacherHost() const;
    std::uint8_t IsUserPersonified() const;
    std::uint8_t IsTeacher() const;

    // Each write is true once stored.
    bool SetModule(std::string_view module);
    bool SetClass(std::string_view class_name);
    bool SetTeacherHost(std::string_view host);
    bool SetUser(std::string_view user_class, std::string_view user_name);
    bool SetUserPersonified(std::uint8_t flag);
    // IAmTeacher 1 and userPersonified 1; SetPupil: IAmTeacher 0 and userPersonified 1.
    bool SetTeacher();
    bool SetPupil();

    // The language folder of the program modules: "ua".
    std::string GetLanguage() const;
    // "<install>/kernel/data/lang/ua/<the kind's file>"; for an unknown kind the message "Unknown constant"
    // and an empty text.
    std::string GetLanguageFile(int kind) const;
    // "<install>/modules/<Module>/".
    std::string GetModulePath() const;
    // Opens "<install>/kernel/doc/<the kind's help document>", an HTML page, in the desktop's browser; an
    // unknown kind does nothing. A missing document and a browser that does not start are told to the
    // program's own `messages` (not the settings' sink, which may be the log) with its texts "erHelpMissing"
    // and "erHelpOpen", which name the document.
    void OpenHelp(int kind, const LanguageStrings& texts, MessageSink& messages) const;

    // The colour table as wx colours: kinds 0 and 2 light, 1 the frame colour, 3 a spare shade, 4 grey,
    // any other black.
    static wxColour GetColor(int kind);
    // A solid brush of kinds 0, 1 and 2, made on first request and kept until Release; null for other
    // kinds. Kinds 0 and 2 share a colour but not a brush.
    const wxBrush* GetBrush(int kind);

    // The grid cell of the solution windows, in pixels.
    std::int16_t m_nGridCell = 20;

  private:
    std::filesystem::path install_folder_;
    platform::TarvelonSettings values_;
    std::filesystem::path user_hive_file_;
    mutable bool unreadable_hive_told_ = false;
    MessageSink& messages_;
    DocumentOpener open_document_;
    std::optional<wxBrush> brushes_[3];
};

// The path behind the first occurrence of the base, compared without regard to letter case, with every
// backslash turned into "/": ("C:\X\Kernel\Data\f.xml", "c:\x\") gives "Kernel/Data/f.xml". Empty when the
// base does not occur; an empty base gives the whole path.
std::string GetRelativePath(std::string_view path, std::string_view base);

}  // namespace framework
