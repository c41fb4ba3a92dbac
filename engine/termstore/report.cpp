#include "report.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

#include "codepage.h"
#include "term_store.h"

namespace ovr {

int report(TermStore& ts, int level, const char* format, ...) {
    static const char* const prefixes[] = {"\n Skein message: ", "\n Skein warning: ", "\n Skein error: ",
                                           "\n Skein fatal error: "};
    if (level >= kMessage && level <= kFatal) ts.out_stream() << prefixes[level] << std::flush;

    va_list args;
    va_start(args, format);
    int needed = std::vsnprintf(ts.message_buffer, sizeof ts.message_buffer, format, args);
    va_end(args);

    std::ostream& err = ts.err_stream();
    err << ts.message_buffer;
    if (needed >= static_cast<int>(sizeof ts.message_buffer)) err << "\n Message buffer overflow";
    err.flush();
    if (level == kFatal) throw fatal_error(ts.message_buffer);
    return 1;
}

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    std::string_view text = cp1251_char_to_utf8(static_cast<unsigned char>(c));
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return c;
}

}  // namespace ovr
