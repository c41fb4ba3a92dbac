/*
 * Turns stored values and program numbers into what the program modules use: settings, file paths,
 * help pages, colours and brushes. Reads and writes of settings go through one values object that
 * the constructor builds from a hive of the install folder and the user's hive. Paths all start
 * from GetInstallPath, and GetModulePath adds the folder that GetModule lets through. Language
 * files and help pages are found by program number in one table. Instance and Release manage a
 * single process-wide object, though others can be constructed beside it.
 */
#include "module_settings.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>

#include "paths.h"
#include "utf8_names.h"

namespace framework {
namespace {

// Each program's language file and help page.
struct ProgramFiles {
    int kind;
    std::string_view language_file;
    std::string_view help_document;
};

// Rows are found by `kind`, so their order is free. The count must match the rows: a spare element
// would have kind 0 and empty names, and files_of(0) would then find it.
constexpr std::array<ProgramFiles, 5> kProgramFiles{{
    {kStepdesk, "stepdesk.lng", "hStepdeskEnv.html"},
    {kPlotdesk, "graphics.lng", "hGraphEnv.html"},
    {kCalcdesk, "solver.lng", "hSolver.html"},
    {kPlandesk, "plandesk.lng", "hPlandesk.html"},
    {kClassdesk, "classdesk.lng", "hClassdesk.html"},
}};

// The result points into the constant table and stays valid for the whole run. Null means an
// unknown kind, which GetLanguageFile reports and OpenHelp ignores.
const ProgramFiles* files_of(int kind) {
    auto found = std::find_if(kProgramFiles.begin(), kProgramFiles.end(),
                              [kind](const ProgramFiles& files) { return files.kind == kind; });
    return found != kProgramFiles.end() ? &*found : nullptr;
}

// Handed out by reference so that Instance can fill, and Release can empty, the same owning
// pointer.
std::unique_ptr<CModuleSettings>& process_settings() {
    static std::unique_ptr<CModuleSettings> settings;
    return settings;
}

bool launch_default_browser(const std::string& url) {
    // wx would log its own failure too: a second box beside the program's message.
    wxLogNull quiet;
    // `quiet` lives until the call has returned; the false result is what makes OpenHelp tell the
    // user.
    return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

// One byte replaces one byte, so lengths and positions stay the same. In UTF-8 no byte of a longer
// character equals a backslash, so Cyrillic names are not damaged.
std::string with_slashes(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace

// The caller gets a borrowed pointer: it must not delete it, nor use it after Release.
CModuleSettings* CModuleSettings::Instance() {
    std::unique_ptr<CModuleSettings>& settings = process_settings();
    if (!settings) {
        std::filesystem::path install_folder = platform::install_folder_of_program();
        settings =
            std::make_unique<CModuleSettings>(install_folder, platform::Hive(platform::user_hive_file()));
    }
    return settings.get();
}

void CModuleSettings::Release() { process_settings().reset(); }

// Members are initialised in the order of their declaration, so `install_folder_` is already
// filled when `values_` reads it; the parameter of similar name has been moved from by then.
// `messages` is kept as a reference and must outlive the object.
CModuleSettings::CModuleSettings(std::filesystem::path install_folder, platform::Hive user_hive,
                                 MessageSink& messages, DocumentOpener open_document)
    : install_folder_(std::move(install_folder)),
      values_(platform::Hive(install_folder_.empty() ? std::filesystem::path()
                                                     : platform::machine_hive_file(install_folder_)),
              user_hive),
      user_hive_file_(user_hive.file()),
      messages_(messages),
      open_document_(open_document ? std::move(open_document) : DocumentOpener(launch_default_browser)) {}

std::string CModuleSettings::GetInstallPath() const {
    // Besides giving the documented empty result, this keeps back() below from being called on an
    // empty text.
    if (install_folder_.empty()) return {};
    std::string path = install_folder_.string();
    if (path.back() != '/') path.push_back('/');
    return path;
}

std::string CModuleSettings::GetModule() const {
    std::string module = values_.module();
    bool grade =
        std::find(std::begin(kGradeModules), std::end(kGradeModules), module) != std::end(kGradeModules);
    // The module arrives as plain text with no error beside it, so a separate probe reads the user
    // hive to learn whether it is readable. It runs on each call until one failure has been told,
    // then never again for this object.
    if (!unreadable_hive_told_) {
        std::string reason;
        platform::Hive probe(user_hive_file_, [&reason](const std::string& message) { reason = message; });
        if (!probe.read()) {
            unreadable_hive_told_ = true;
            messages_.ShowMessage("Не вдалося прочитати налаштування користувача (" +
                                      user_hive_file_.string() + "), тому обрано модуль " +
                                      std::string(kGradeModules[0]) + ". Причина: " + reason,
                                  "");
        }
    }
    return grade ? module : std::string(kGradeModules[0]);
}

std::string CModuleSettings::GetClass() const { return values_.class_name(); }
std::string CModuleSettings::GetUserClass() const { return values_.user_class(); }
std::string CModuleSettings::GetUserName() const { return values_.user_name(); }
std::string CModuleSettings::GetTeacherHost() const { return values_.teacher_host(); }
std::uint8_t CModuleSettings::IsUserPersonified() const { return values_.user_personified(); }
std::uint8_t CModuleSettings::IsTeacher() const { return values_.i_am_teacher(); }

// The name is not compared with kGradeModules here; GetModule does that on reading.
bool CModuleSettings::SetModule(std::string_view module) { return values_.set_module(module).ok(); }
bool CModuleSettings::SetClass(std::string_view class_name) { return values_.set_class(class_name).ok(); }
bool CModuleSettings::SetTeacherHost(std::string_view host) { return values_.set_teacher_host(host).ok(); }

bool CModuleSettings::SetUser(std::string_view user_class, std::string_view user_name) {
    return values_.set_user(user_class, user_name).ok();
}

bool CModuleSettings::SetUserPersonified(std::uint8_t flag) {
    return values_.set_user_personified(flag).ok();
}
bool CModuleSettings::SetTeacher() { return values_.set_teacher().ok(); }
bool CModuleSettings::SetPupil() { return values_.set_pupil().ok(); }

std::string CModuleSettings::GetLanguage() const { return "ua"; }

std::string CModuleSettings::GetLanguageFile(int kind) const {
    const ProgramFiles* files = files_of(kind);
    if (files == nullptr) {
        messages_.ShowMessage("Unknown constant", "");
        return {};
    }
    return GetInstallPath() + "kernel/data/lang/" + GetLanguage() + "/" + std::string(files->language_file);
}

std::string CModuleSettings::GetModulePath() const {
    return GetInstallPath() + "modules/" + GetModule() + "/";
}

void CModuleSettings::OpenHelp(int kind, const LanguageStrings& texts, MessageSink& messages) const {
    const ProgramFiles* files = files_of(kind);
    if (files == nullptr) return;
    const std::filesystem::path document =
        GetInstallPath() + "kernel/doc/" + std::string(files->help_document);
    auto tell = [&](std::string_view key) {
        messages.ShowMessage(FormatLanguageText(texts.GetLanguageString(key), document.string()), "");
    };
    // A folder that bears the document's name is not a regular file and counts as missing too. The
    // opener is called only when the file exists.
    if (!std::filesystem::is_regular_file(document)) {
        tell("erHelpMissing");
    } else if (!open_document_(platform::file_url(document))) {
        tell("erHelpOpen");
    }
}

wxColour CModuleSettings::GetColor(int kind) {
    switch (kind) {
        case 0:
        case 2:
            return wxColour(214, 224, 234);
        case 1:
            return wxColour(159, 180, 198);
        case 3:
            return wxColour(173, 191, 191);
        case 4:
            return wxColour(128, 128, 128);
        default:
            return wxColour(0, 0, 0);
    }
}

const wxBrush* CModuleSettings::GetBrush(int kind) {
    // This range is also the bounds check for `brushes_`: kinds 3 and 4 have colours but no slot.
    if (kind < 0 || kind > 2) return nullptr;
    std::optional<wxBrush>& brush = brushes_[kind];
    if (!brush) brush.emplace(GetColor(kind), wxBRUSHSTYLE_SOLID);
    return &*brush;
}

std::string GetRelativePath(std::string_view path, std::string_view base) {
    std::string slashed_path = with_slashes(path);
    if (base.empty()) return slashed_path;
    // Folding keeps the byte length of every letter it changes, so positions in the folded text are positions
    // in the path.
    std::string folded_path = platform::fold_name(slashed_path);
    std::string folded_base = platform::fold_name(with_slashes(base));
    // The base may stand anywhere in the path, not just at its start: in "D:\Old\X\f.xml" the base
    // "x\" is found at 7, and 7 + 2 leaves "f.xml".
    std::size_t at = folded_path.find(folded_base);
    return at == std::string::npos ? std::string() : slashed_path.substr(at + folded_base.size());
}

}  // namespace framework
