#include "tee_stream.h"

namespace ovr {

bool TeeStreamBuf::open(const char* path) {
    file_.close();
    file_.clear();
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    return file_.is_open();
}

TeeStreamBuf::int_type TeeStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (echo) console_.sputc(traits_type::to_char_type(c));
    if (file_.is_open()) {
        file_.put(traits_type::to_char_type(c));
        if (traits_type::to_char_type(c) == '\n') file_.flush();
    }
    return c;
}

int TeeStreamBuf::sync() {
    console_.pubsync();
    if (file_.is_open()) file_.flush();
    return 0;
}

}  // namespace ovr
