// Feeds arbitrary bytes to the loader of compiled modules, as a damaged or hostile .skein file holds
// them, and prints what was loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "module_loader.h"
#include "printer.h"
#include "seed_tables.h"

namespace {

// The engine reports every flaw of its input; the fuzzer needs none of it.
class Discard : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

Discard discard;
std::ostream nowhere(&discard);
// An engine folder with installed tables, so that modules may bring the records they list, and the
// module file.
std::filesystem::path engine_folder, module_file;

void remove_engine_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(engine_folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(&discard);
    engine_folder = std::filesystem::temp_directory_path() / ("load_module_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(engine_folder);
    std::atexit(remove_engine_folder);
    std::ofstream(engine_folder / ovr::ExtensionTables::kProcedureFile) << ovr::fuzzing::kSeedProcedureTable;
    std::ofstream(engine_folder / ovr::ExtensionTables::kCanonicalFile) << ovr::fuzzing::kSeedCanonicalTable;
    module_file = engine_folder / "module.skein";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(module_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ovr::Handle<ovr::Interpreter> in = ovr::Interpreter::create();
    in->init();
    in->set_out_stream(&nowhere);
    in->set_err_stream(&nowhere);
    in->extensions.library_folder = engine_folder;
    try {
        ovr::ModuleLoader(module_file, *in).load();
    } catch (const ovr::module_error&) {
    }
    // Whatever was read before a fault stays: it must be sound enough to print.
    in->for_each_name([&](const ovr::Handle<ovr::name>& n) {
        for (ovr::Handle<ovr::node>& element : n->elements()) ovr::term_text(*in, element);
    });
    return 0;
}
