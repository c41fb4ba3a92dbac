// Feeds arbitrary bytes to the formula editor as lexeme text, as a clipboard or a stored formula would
// bring them, and builds the operation tree of whatever it reads, as transformer mode does: the build
// must end, refuse without leaving a tree, or give a tree that keeps its laws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formula_context.h"
#include "fp_exception.h"
#include "lex_reader.h"
#include "vertex_tree_laws.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace formulapad;
    std::string text(reinterpret_cast<const char*>(data), size);
    FormulaContext context;
    std::unique_ptr<CFormulaRoot> root;
    try {
        root = CLexTranslator().ReadFormula(text);
    } catch (const CFPException&) {
        return 0;
    }
    root->SetContext(&context, nullptr);
    for (auto mode : {EditorMode::editor, EditorMode::transformer}) {
        context.SetMode(mode);
        int status = 0;
        root->PrepareTree(status);
        if (status != 0) return 0;
        CVertexTree tree;
        bool built = tree.Rebuild(*root);
        std::string broken =
            built == (tree.Root() != nullptr) ? BrokenTreeLaw(tree, *root) : "a refusal left a tree";
        if (!broken.empty()) {
            std::fprintf(stderr, "%s\n", broken.c_str());
            std::abort();
        }
    }
    return 0;
}
