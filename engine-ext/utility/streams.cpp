// Output of terms and texts, and the two switches of the output stream: the double buffer, which copies
// the output to the console and a file of the task folder, and the collection of the output in a string.
#include <sstream>

#include "output_switch.h"
#include "ovrext.h"
#include "printer.h"
#include "task_folder.h"

namespace ovr {

extern "C" int prn(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1) {
        report(in, kError, "prn:: insufficient arguments");
        return 0;
    }
    in.out_stream() << "\n";
    return print_term(in, args[0]);
}

extern "C" int nl(Handle<Interpreter>* interp, Handle<node>*, int) {
    (*interp)->out_stream() << "\n";
    return 1;
}

extern "C" int flush(Handle<Interpreter>* interp, Handle<node>*, int) {
    (*interp)->out_stream().flush();
    (*interp)->err_stream().flush();
    return 1;
}

extern "C" int prn_throw(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1) {
        report(in, kError, "prn_throw:: insufficient arguments");
        return 0;
    }
    std::ostringstream text;
    {
        OutputSwitch to_text(in, text);
        print_term(in, args[0]);
    }
    throw request_error(text.str());
}

extern "C" int set_dstream(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 1) {
        report(in, kMessage, "\nset_dstream: function can have only one argument");
        return -1;
    }
    if (!in.is_string(args[0])) {
        report(in, kMessage, "\nset_dstream:Function argument must have string type");
        return -1;
    }
    if (in.saved_by_tee != nullptr) {
        report(in, kMessage, "\nOnly one double buffer can be set");
        return 1;
    }
    std::optional<std::filesystem::path> file =
        task_file(in, kMessage, "set_dstream", in.string_of(args[0])->c_str());
    if (!file) return -1;
    if (!in.tee_stream().open(file->c_str())) {
        report(in, kMessage, "\nset_dstream: can't open file %s", file->c_str());
        return -1;
    }
    in.saved_by_tee = &in.out_stream();
    in.tee_output().clear();
    in.set_out_stream(&in.tee_output());
    return 1;
}

extern "C" int unset_dstream(Handle<Interpreter>* interp, Handle<node>*, int count) {
    Interpreter& in = **interp;
    if (count > 0) report(in, kMessage, "\nunset_dstream: All argument ignored");
    if (in.saved_by_tee == nullptr) {
        report(in, kMessage, "\nDouble buffer was't set");
        return 1;
    }
    // While a collection runs over the double buffer, the collection comes back to the stream the double
    // buffer replaced.
    if (&in.out_stream() == &in.tee_output())
        in.set_out_stream(in.saved_by_tee);
    else if (in.saved_by_collection == &in.tee_output())
        in.saved_by_collection = in.saved_by_tee;
    in.saved_by_tee = nullptr;
    in.tee_stream().close();
    return 1;
}

extern "C" int set_strstream(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 1) {
        report(in, kMessage, "Argumtnts in set_strstream must be int");
        return -1;
    }
    if (!in.equal_leaf(args[0], in.zero_node)) {
        // A collection already running goes on: saving the string stream as the stream to come back to
        // would lose the real one.
        if (in.saved_by_collection != nullptr) return 1;
        // Each collection starts empty, so that no text of an earlier one is handed out again.
        in.string_stream.str("");
        in.string_stream.clear();
        in.saved_by_collection = &in.out_stream();
        in.set_out_stream(&in.string_stream);
        return 1;
    }
    if (in.saved_by_collection != nullptr) in.set_out_stream(in.saved_by_collection);
    in.saved_by_collection = nullptr;
    std::string text = in.string_stream.str();
    in.string_stream.str("");
    in.string_stream.clear();
    if (!text.empty()) in.set_out(in.make_string(text));
    return 1;
}

}  // namespace ovr
