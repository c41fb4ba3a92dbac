#include "reader.h"

#include "parser.h"
#include "stack_guard.h"

namespace ovr {
namespace {

using reader::InputSource;

// False, after saying so, when there is no text to read.
bool text_given(TermStore& ts, const Handle<StringCell>& text) {
    if (text.valid() && text->has_buffer()) return true;
    ts.err_stream() << "Error - input string is NULL\n" << std::flush;
    return false;
}

// The source reads the cell's text in place: the caller's handle keeps the cell while it is read.
std::unique_ptr<InputSource> open_text(TermStore& ts, const Handle<StringCell>& text,
                                       const char* source_name) {
    return text_given(ts, text) ? reader::make_text_view_source(text->c_str(), source_name) : nullptr;
}

std::unique_ptr<InputSource> open_file(TermStore& ts, const Handle<StringCell>& path) {
    return reader::open_file_source(path.valid() ? path->c_str() : "", ts.err_stream());
}

// Reading itself keeps its nesting off the stack, but it may be asked for from deep inside evaluation.
bool stack_room(TermStore& ts) {
    try {
        ensure_stack_room("Reading");
        return true;
    } catch (const request_error& e) {
        ts.err_stream() << "Error - " << e.what() << "\n" << std::flush;
        return false;
    }
}

Handle<node> read_term(TermStore& ts, InputSource* source, ReadOutcome* outcome = nullptr) {
    ReadOutcome met;
    Handle<node> t;
    if (source && !stack_room(ts)) {
        met.refused = true;
    } else if (source) {
        reader::Lexer lexer(ts, *source);
        reader::Parser parser(ts, lexer);
        t = parser.read_term();
        met.errors = lexer.errors();
        met.refused = parser.refused();
    }
    if (outcome != nullptr) *outcome = met;
    return t;
}

}  // namespace

Handle<node> read_string_term(TermStore& ts, const Handle<StringCell>& text, ReadOutcome* outcome) {
    if (!text_given(ts, text)) return read_term(ts, nullptr, outcome);
    // Read in place, from a source on the stack: a request text is read once.
    reader::TextViewSource source(text->c_str(), "string");
    return read_term(ts, &source, outcome);
}

Handle<node> read_file_term(TermStore& ts, const Handle<StringCell>& path) {
    return read_term(ts, open_file(ts, path).get());
}

Handle<node> read_console_term(TermStore& ts) {
    return read_term(ts, reader::make_console_source(ts.in_stream()).get());
}

bool read_source(TermStore& ts, int kind, const Handle<StringCell>& text, ReadOutcome* outcome) {
    std::unique_ptr<InputSource> source;
    switch (kind) {
        case kConsoleSource:
            source = reader::make_console_source(ts.in_stream());
            break;
        case kFileSource:
            source = open_file(ts, text);
            break;
        case kTextSource:
            source = open_text(ts, text, "con");
            break;
        default:
            ts.err_stream() << "Error - unknown source kind " << kind << '\n' << std::flush;
    }
    if (!source || !stack_room(ts)) return false;
    {
        reader::Lexer lexer(ts, std::move(source));
        reader::Parser(ts, lexer).read_sentences();
        if (outcome != nullptr) *outcome = {lexer.errors(), lexer.stopped()};
    }
    ts.bind_system_names();
    return true;
}

}  // namespace ovr
