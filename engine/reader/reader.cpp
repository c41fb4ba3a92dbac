#include "reader.h"

#include <iostream>

#include "parser.h"

namespace ovr {
namespace {

using reader::InputSource;

std::unique_ptr<InputSource> open_text(const Handle<StringCell>& text, const char* source_name) {
    if (!text.valid() || !text->has_buffer()) {
        std::cerr << "Error - input string is NULL\n";
        return nullptr;
    }
    return reader::make_text_source(text->c_str(), source_name);
}

std::unique_ptr<InputSource> open_file(const Handle<StringCell>& path) {
    return reader::open_file_source(path.valid() ? path->c_str() : "");
}

Handle<node> read_term(TermStore& ts, std::unique_ptr<InputSource> source) {
    if (!source) return {};
    reader::Lexer lexer(ts, std::move(source));
    return reader::Parser(ts, lexer).read_term();
}

}  // namespace

Handle<node> read_string_term(TermStore& ts, const Handle<StringCell>& text) {
    return read_term(ts, open_text(text, "string"));
}

Handle<node> read_file_term(TermStore& ts, const Handle<StringCell>& path) {
    return read_term(ts, open_file(path));
}

Handle<node> read_console_term(TermStore& ts) {
    return read_term(ts, reader::make_console_source(ts.in_stream()));
}

bool read_source(TermStore& ts, int kind, const Handle<StringCell>& text) {
    std::unique_ptr<InputSource> source;
    switch (kind) {
        case kConsoleSource:
            source = reader::make_console_source(ts.in_stream());
            break;
        case kFileSource:
            source = open_file(text);
            break;
        case kTextSource:
            source = open_text(text, "con");
            break;
        default:
            std::cerr << "Error - unknown source kind " << kind << '\n';
    }
    if (!source) return false;
    {
        reader::Lexer lexer(ts, std::move(source));
        reader::Parser(ts, lexer).read_sentences();
    }
    ts.bind_system_names();
    return true;
}

}  // namespace ovr
