// The clipboard's text against other programs owning it on the virtual display: one that offers a single
// text form, one that offers no text, none at all, and one that never answers.
#include <gtest/gtest.h>

#include <chrono>

#include "clipboard_owner_process.h"
#include "clipboard_text.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::ClipboardOwnerProcess;
using testing::pump_until;

TEST(ClipboardText, WhatTheOwnerOffersDecidesPasteAndItsText) {
    struct Case {
        const char* target;  // null: the clipboard has no owner
        const char* text;
        bool offers_text;
    };
    // Each row changes what is offered, so the watch is seen to follow.
    const Case cases[] = {
        {nullptr, "", false},            // an empty clipboard
        {"UTF8_STRING", "x^2-1", true},  // the only form of many programs
        {"image/png", "", false},        // no text at all
        {"STRING", "2+3", true},         // the oldest form
        {nullptr, "", false},
    };
    ClipboardWatch watch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target == nullptr ? "no owner" : c.target);
        std::unique_ptr<ClipboardOwnerProcess> owner;
        if (c.target != nullptr) {
            owner = std::make_unique<ClipboardOwnerProcess>(std::vector<std::string>{c.target, c.text});
            ASSERT_TRUE(owner->Owns());
        }
        EXPECT_TRUE(pump_until([&] { return watch.OffersText() == c.offers_text; }));
        EXPECT_EQ(ClipboardMayHoldText(), c.offers_text);
        const std::optional<std::string> text = ReadClipboardText();
        EXPECT_EQ(text, c.offers_text ? std::optional<std::string>(c.text) : std::nullopt);
        // Whatever goes next starts from an empty clipboard.
        if (owner) owner->End();
        pump_until([&] { return !watch.OffersText(); });
    }
}

TEST(ClipboardText, OwnTextComesBackWhole) {
    const std::string text = reinterpret_cast<const char*>(u8"@hor_frac$1$2#+ю");
    ClipboardWatch watch;
    ASSERT_TRUE(PutTextOnClipboard(text));
    EXPECT_EQ(ReadClipboardText(), text);
    EXPECT_TRUE(ClipboardMayHoldText());
    EXPECT_TRUE(pump_until([&] { return watch.OffersText(); }));
}

// An owner that never answers: reading gives up at the bound, and Paste stays offered.
TEST(ClipboardText, OwnerThatNeverAnswersIsNotWaitedOn) {
    ClipboardWatch watch;
    ClipboardOwnerProcess owner({"hang"});
    ASSERT_TRUE(owner.Owns());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadClipboardText(), std::nullopt);
    EXPECT_TRUE(ClipboardMayHoldText());
    // Twice the bound, and a loaded machine's slack; a wait on the owner would last GTK's 30 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    testing::pump_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(watch.OffersText());
}

}  // namespace
}  // namespace framework
