#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <utility>

#include "registry.h"

namespace platform {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded, so a failed write-back is not missed.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

std::string system_error(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// Temporary hives are "<hive>.tmp-" and six random characters.
constexpr std::string_view kTempInfix = ".tmp-";

// Removes what writers killed before their rename left behind. Only the lock holder calls it, so no
// temporary hive is in use.
void remove_stale_temporaries(const std::filesystem::path& file) {
    std::string prefix = file.filename().string() + std::string(kTempInfix);
    std::error_code failure;
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            std::filesystem::remove(entry.path(), failure);
    }
}

enum class ReadResult { ok, missing, failed };

// The whole file into *text; *error says why when it fails.
ReadResult read_file(const std::filesystem::path& file, std::string* text, std::string* error) {
    // Without O_NONBLOCK a FIFO under the hive's name would block the open until a writer came.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadResult::missing;
        *error = system_error("cannot open", file);
        return ReadResult::failed;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        *error = system_error("cannot examine", file);
        return ReadResult::failed;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = file.string() + ": not a regular file";
        return ReadResult::failed;
    }
    if (static_cast<std::size_t>(status.st_size) > kMaxHiveFileSize) {
        *error = file.string() + ": hive larger than " + std::to_string(kMaxHiveFileSize) + " bytes";
        return ReadResult::failed;
    }
    text->resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < text->size()) {
        ssize_t got = ::read(fd.get(), text->data() + done, text->size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = system_error("cannot read", file);
            return ReadResult::failed;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    text->resize(done);
    return ReadResult::ok;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The file a hive's name leads to: a hive kept elsewhere and linked to stays where it is and keeps its link,
// and it shares its lock with every other name that leads to it.
std::optional<std::filesystem::path> linked_file(const std::filesystem::path& file, std::string* error) {
    std::filesystem::path target = file;
    for (int links = 0;; ++links) {
        std::error_code failure;
        if (!std::filesystem::is_symlink(target, failure)) return target;
        std::filesystem::path next = std::filesystem::read_symlink(target, failure);
        if (failure || links == 40) {
            *error = "cannot follow the link " + file.string() +
                     (failure ? ": " + failure.message() : std::string(": too many levels"));
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Writes the text to a new file beside the hive, syncs it and renames it over the hive, then syncs the folder
// so the rename itself survives a crash. The new hive keeps the old one's permissions.
RegistryStatus replace_file(const std::filesystem::path& file, const std::string& text) {
    struct stat old {};
    mode_t mode = ::stat(file.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    std::string temp = file.string() + std::string(kTempInfix) + "XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return {RegistryError::io, system_error("cannot create a temporary file for", file)};
    bool written =
        ::fchmod(fd.get(), mode) == 0 && write_all(fd.get(), text) && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        RegistryStatus failure{RegistryError::io, system_error("cannot write", file)};
        ::unlink(temp.c_str());
        return failure;
    }
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
    return {};
}

}  // namespace

Hive::Hive(std::filesystem::path file, RegistryLog log) : file_(std::move(file)), log_(std::move(log)) {}

void Hive::report(const std::string& message) const {
    if (log_)
        log_(message);
    else
        std::cerr << "registry: " << message << '\n';
}

std::optional<HiveTree> Hive::read() const {
    std::string text, error;
    switch (read_file(file_, &text, &error)) {
        case ReadResult::missing:
            return HiveTree();
        case ReadResult::failed:
            report(error);
            return std::nullopt;
        case ReadResult::ok:
            break;
    }
    std::optional<HiveTree> tree = HiveTree::parse(text, &error);
    if (!tree) report("corrupt hive " + file_.string() + ", read as empty: " + error);
    return tree;
}

std::optional<RegistryValue> Hive::get(std::string_view key, std::string_view name) const {
    std::optional<HiveTree> tree = read();
    const RegistryValue* value = tree ? tree->find(key, name) : nullptr;
    return value != nullptr ? std::optional<RegistryValue>(*value) : std::nullopt;
}

bool Hive::has_key(std::string_view key) const {
    std::optional<HiveTree> tree = read();
    return tree && tree->has_key(key);
}

std::vector<std::string> Hive::subkeys(std::string_view key) const {
    std::optional<HiveTree> tree = read();
    return tree ? tree->subkeys(key) : std::vector<std::string>();
}

std::vector<NamedValue> Hive::values(std::string_view key) const {
    std::optional<HiveTree> tree = read();
    return tree ? tree->values(key) : std::vector<NamedValue>();
}

RegistryStatus Hive::set(std::string_view key, std::string_view name, const RegistryValue& value) {
    return edit([&](HiveTree& tree) { return tree.set(key, name, value); });
}

RegistryStatus Hive::create_key(std::string_view key) {
    return edit([&](HiveTree& tree) { return tree.create_key(key); });
}

RegistryStatus Hive::remove_value(std::string_view key, std::string_view name) {
    return edit([&](HiveTree& tree) { return tree.remove_value(key, name); });
}

RegistryStatus Hive::remove_key(std::string_view key) {
    return edit([&](HiveTree& tree) { return tree.remove_key(key); });
}

RegistryStatus Hive::edit(const std::function<RegistryStatus(HiveTree&)>& change) {
    std::error_code failure;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), failure);
    if (failure)
        return {RegistryError::io,
                "cannot create the folder of " + file_.string() + ": " + failure.message()};
    std::string error;
    std::optional<std::filesystem::path> file = linked_file(file_, &error);
    if (!file) return {RegistryError::io, error};

    // The lock lives in a file of its own: the hive is replaced by rename, so a lock on it would not be
    // shared.
    std::filesystem::path lock_file = file->string() + ".lock";
    Descriptor lock(::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lock.get() < 0) return {RegistryError::io, system_error("cannot open the lock file", lock_file)};
    int locked;
    while ((locked = ::flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) return {RegistryError::io, system_error("cannot lock", lock_file)};

    remove_stale_temporaries(*file);
    std::string text;
    ReadResult result = read_file(*file, &text, &error);
    if (result == ReadResult::failed) return {RegistryError::io, error};
    std::optional<HiveTree> tree = result == ReadResult::missing ? HiveTree() : HiveTree::parse(text, &error);
    if (!tree) {
        std::string message = "corrupt hive " + file_.string() + ", not changed: " + error;
        report(message);
        return {RegistryError::corrupt, message};
    }
    RegistryStatus status = change(*tree);
    if (!status.ok()) return status;
    std::string changed = tree->serialize();
    if (changed.size() > kMaxHiveFileSize)
        return {RegistryError::too_large, "hive " + file_.string() + " would grow beyond " +
                                              std::to_string(kMaxHiveFileSize) + " bytes"};
    return replace_file(*file, changed);
}

}  // namespace platform
