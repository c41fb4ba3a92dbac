/*
 * Turns a path into a file URL byte by byte, so a multi-byte UTF-8 character becomes several
 * escapes.
 */
#include "paths.h"

namespace platform {

std::string file_url(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::error_code no_current_folder;
    std::filesystem::path absolute = std::filesystem::absolute(path, no_current_folder).lexically_normal();
    std::string url = "file://";
    // unsigned char keeps bytes above 0x7F positive, so both indexes into kHex stay within 0 to
    // 15: 0xD0 gives 13 and 0, written "%D0".
    for (unsigned char c : absolute.string()) {
        bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~' || c == '/';
        if (kept) {
            url.push_back(char(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 0xF]);
        }
    }
    return url;
}

}  // namespace platform
