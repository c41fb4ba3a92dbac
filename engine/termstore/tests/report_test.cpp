#include "fixture.h"

namespace ovr::testing {
namespace {

using Reporter = TermStoreTest;

TEST_F(Reporter, EachLevelWritesItsPrefixThenTheMessage) {
    const std::pair<int, const char*> cases[] = {{kMessage, "\n Skein message: "},
                                                 {kWarning, "\n Skein warning: "},
                                                 {kError, "\n Skein error: "},
                                                 {7, ""}};
    for (const auto& [level, prefix] : cases) {
        EXPECT_EQ(report(ts, level, "valn():: Aryty is out of range %d", level), 1);
        EXPECT_EQ(take_out(), prefix);  // no echo of the previous message
        EXPECT_EQ(take_err(), "valn():: Aryty is out of range " + std::to_string(level));
    }
}

TEST_F(Reporter, LongMessagesAreCut) {
    std::string longer(300, 'x');
    report(ts, kError, "%s", longer.c_str());
    EXPECT_EQ(take_err(), std::string(255, 'x') + "\n Message buffer overflow");
}

TEST_F(Reporter, FatalErrorsRaiseInsteadOfEndingTheProcess) {
    EXPECT_THROW(report(ts, kFatal, "node::node() No free memory"), fatal_error);
    EXPECT_EQ(take_out(), "\n Skein fatal error: ");
    EXPECT_EQ(take_err(), "node::node() No free memory");
}

TEST_F(Reporter, CorruptNodeListIsReportedNotFatal) {
    Handle<TermStore> other(new TermStore());
    other->set_parameters();
    ts.node_list.push_back(other->make_nil());
    EXPECT_FALSE(ts.check_node_list());
    EXPECT_EQ(take_err(), "\n check_node_list:: corrupted \n");
}

}  // namespace
}  // namespace ovr::testing
