// The guide's and the number axis's host wrappers, and the guide's event sink, on stand-in controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "control_ids.h"
#include "dispatch_call.h"
#include "message_sink.h"
#include "number_axis_ctrl.h"
#include "refpane_ctrl.h"
#include "refpane_ctrl_events.h"
#include "standin_fixture.h"

namespace refpane = control_hosts::refpane;

namespace {

using control_hosts::DispatchError;

// Every event adds one line to log, and the leading digit tells which operation ran. One
// comparison of the whole text therefore checks the order, the number and the arguments of the
// events together.
class RecordingGuideHandler : public CRefpaneCtrlEventsHandler {
  public:
    // The three flags are printed with nothing between them, so true, false, true reads "101". The
    // std::uint8_t values go through std::to_string to come out as numbers; added to the text
    // directly they would be taken as characters.
    void ApplyingTransformationExt(std::uint32_t function, std::uint8_t type, const char* action,
                                   bool need_dialog, bool need_all, bool multiple, std::uint8_t index,
                                   const char* params) override {
        log += "0 " + std::to_string(function) + " " + std::to_string(type) + " " + action + " " +
               std::to_string(need_dialog) + std::to_string(need_all) + std::to_string(multiple) + " " +
               std::to_string(index) + " " + params + "\n";
    }
    void ApplyingTransformation(std::uint32_t function, const char* action, const char* params) override {
        log += "1 " + std::to_string(function) + " " + action + " " + params + "\n";
    }

    std::string log;
};

// Gives each test a guide already created in the host frame. Sinks are locals of the test bodies,
// so they are destroyed before guide_ and messages_, which they refer to.
class GuideHostTest : public StandInFixture {
  protected:
    void SetUp() override {
        // The base class is set up first because the next line uses its loader_ and frame_. A
        // failed ASSERT there makes gtest skip the test body, so no test runs on a guide that was
        // not made.
        StandInFixture::SetUp();
        ASSERT_TRUE(guide_.Create(*loader_, frame_, place(), 4001)) << guide_.GetLastError();
    }
    static void fire_plain(const CRefpaneCtrl& guide) {
        fire(guide, refpane::event::applying_transformation, std::uint32_t{402}, "Carry the term", "");
    }
    // Sends eight arguments, the longest event here. The flags go as VARIANT_TRUE and
    // VARIANT_FALSE and the two small numbers as std::uint8_t, matching the declared argument
    // types one for one.
    static void fire_ext(const CRefpaneCtrl& guide) {
        fire(guide, refpane::event::applying_transformation_ext, std::uint32_t{17}, std::uint8_t{2},
             "Intervals", com::VARIANT_TRUE, com::VARIANT_FALSE, com::VARIANT_TRUE, std::uint8_t{1}, "x>0");
    }

    CRefpaneCtrl guide_;
    framework::CollectingMessageSink messages_;
};

TEST_F(GuideHostTest, CreationTakesTheGuideInterface) {
    ASSERT_NE(guide_.GetGuide(), nullptr);
    // Two interface pointers of one COM object may have different addresses, so the object's
    // identity is compared instead of the pointers.
    EXPECT_TRUE(com::same_object(guide_.GetGuide(), guide_.GetControl()));
    EXPECT_EQ(guide_.GetWindow()->GetId(), 4001);
}

TEST_F(GuideHostTest, AttachDispatchTwiceKeepsOneReference) {
    // The count is taken after Create, so it already includes the reference behind GetGuide. Two
    // more attachments must neither add to it, which would leak the control, nor take from it.
    std::uint32_t held = references(guide_.GetControl());
    com::IDispatch* interface = guide_.GetGuide();
    guide_.AttachDispatch();
    guide_.AttachDispatch();
    EXPECT_EQ(references(guide_.GetControl()), held);
    EXPECT_EQ(guide_.GetGuide(), interface);
}

TEST_F(GuideHostTest, AttachDispatchKeepsTheHeldInterfaceWhenTheControlHasNone) {
    com::IDispatch* held = guide_.GetGuide();
    // Puts a second control into the same wrapper, one that does not answer the guide's interface.
    // The AttachDispatch that follows finds nothing to take, and must then leave the earlier
    // pointer in place instead of clearing it.
    ASSERT_TRUE(guide_.CreateControl(*mute_loader_, refpane::clsid, frame_, place(), 4001));
    guide_.AttachDispatch();
    EXPECT_EQ(guide_.GetGuide(), held);
    EXPECT_TRUE(guide_.InitializeGuide());  // the guide made first lives on through the held interface

    CRefpaneCtrl unregistered;
    // The loader looks in a folder with no control in it, so Create fails and the wrapper has no
    // earlier interface to keep: GetGuide stays null.
    com::ClassLoader empty(install_->folder() / "nowhere", {"standin"});
    EXPECT_FALSE(unregistered.Create(empty, frame_, place(), 4002));
    EXPECT_EQ(unregistered.GetGuide(), nullptr);
}

TEST_F(GuideHostTest, EachMemberIsOneDispatchCallByItsIdentifier) {
    const MemberCall<CRefpaneCtrl> calls[] = {
        {"InitializeGuide", [](auto& g) { return yes(g.InitializeGuide()); }, "7 M\n", "true"},
        {"InitializeGuideContent", [](auto& g) { return yes(g.InitializeGuideContent("<guide/>")); },
         "8 M BSTR \"<guide/>\"\n", "true"},
        {"FillRecomendedCommonChapter", [](auto& g) { return yes(g.FillRecomendedCommonChapter(3)); },
         "9 M UI1 3\n", "true"},
        {"ReleaseRecomendedCommonChapter", [](auto& g) { return yes(g.ReleaseRecomendedCommonChapter()); },
         "11 M\n", "true"},
        {"GetGuideDocFile", [](auto& g) { return g.GetGuideDocFile(); }, "12 G\n", "guide.xml"},
        {"SetGuideDocFile", [](auto& g) { return g.SetGuideDocFile("a.xml"), ""; }, "12 P BSTR \"a.xml\"\n",
         ""},
        {"GetBackColor", [](auto& g) { return std::to_string(g.GetBackColor()); }, "-501 G\n", "1056816"},
        {"SetBackColor", [](auto& g) { return g.SetBackColor(255), ""; }, "-501 P UI4 255\n", ""},
        {"GetForeColor", [](auto& g) { return std::to_string(g.GetForeColor()); }, "-513 G\n", "4214880"},
        {"SetForeColor", [](auto& g) { return g.SetForeColor(0), ""; }, "-513 P UI4 0\n", ""},
        {"GetSendExtendedInformation", [](auto& g) { return std::to_string(g.GetSendExtendedInformation()); },
         "15 G\n", "1"},
        {"SetSendExtendedInformation", [](auto& g) { return g.SetSendExtendedInformation(1), ""; },
         "15 P UI1 1\n", ""},
        {"GetShowExtendedTransformations",
         [](auto& g) { return std::to_string(g.GetShowExtendedTransformations()); }, "16 G\n", "1"},
        {"SetShowExtendedTransformations", [](auto& g) { return g.SetShowExtendedTransformations(0), ""; },
         "16 P UI1 0\n", ""},
        {"GetLocked", [](auto& g) { return std::to_string(g.GetLocked()); }, "17 G\n", "1"},
        {"SetLocked", [](auto& g) { return g.SetLocked(1), ""; }, "17 P UI1 1\n", ""},
        {"GetShowRecomendedChapter", [](auto& g) { return std::to_string(g.GetShowRecomendedChapter()); },
         "18 G\n", "1"},
        {"SetShowRecomendedChapter", [](auto& g) { return g.SetShowRecomendedChapter(1), ""; },
         "18 P UI1 1\n", ""},
    };
    expect_calls(guide_, calls);
}

TEST_F(GuideHostTest, ARefusedCallThrowsInTheCaller) {
    refuse_calls(guide_);
    EXPECT_THROW(guide_.InitializeGuide(), DispatchError);
    EXPECT_THROW(guide_.SetLocked(1), DispatchError);
}

TEST_F(GuideHostTest, AControlWithoutTheGuideInterfaceLeavesItNullAndCallsThrow) {
    CRefpaneCtrl mute;
    // Create succeeds although the guide's interface is missing, so its result alone does not tell
    // whether calls will work. The null GetGuide does, and a call made in that state throws
    // instead of using the null pointer.
    EXPECT_TRUE(mute.Create(*mute_loader_, frame_, place(), 4002));
    EXPECT_EQ(mute.GetGuide(), nullptr);
    EXPECT_THROW(mute.InitializeGuide(), DispatchError);

    CRefpaneCtrlEvents sink(nullptr, messages_);
    // Advise reports nothing here; the caller learns from IsConnected that no connection was made.
    sink.Advise(&mute);
    EXPECT_FALSE(sink.IsConnected());
}

TEST_F(GuideHostTest, EventsReachTheirReceiverOperationsWithTheirArguments) {
    RecordingGuideHandler handler;
    CRefpaneCtrlEvents sink(&handler, messages_);
    sink.Advise(&guide_);
    fire_plain(guide_);
    fire_ext(guide_);
    // The lines stand in firing order, the plain event first. In the second line "101" is the
    // three flags, and the 1 after it is the index.
    EXPECT_EQ(handler.log, "1 402 Carry the term \n0 17 2 Intervals 101 1 x>0\n");
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(GuideHostTest, EventsWithoutAReceiverShowTheGuideErrorTexts) {
    CRefpaneCtrlEvents sink(nullptr, messages_);
    sink.Advise(&guide_);
    fire_plain(guide_);
    fire_ext(guide_);
    // The two texts differ in spacing, line breaks and full stops, and the second ends in "Ex"
    // where the event's name ends in "Ext". They are compared character by character, so evening
    // them out in the sink fails this test.
    EXPECT_EQ(messages_.messages,
              (std::vector<std::string>{"Sorry.\n Guide error!\nOnApplyingTransformation",
                                        "Sorry.\nGuide error.\nOnApplyingTransformationEx."}));
}

TEST_F(GuideHostTest, ADestroyedReceiverGetsNoEventAndTheGuideErrorIsShown) {
    auto handler = std::make_unique<RecordingGuideHandler>();
    CRefpaneCtrlEvents sink(handler.get(), messages_);
    sink.Advise(&guide_);
    // The sink got a bare pointer and is still connected when the receiver goes. It has to notice
    // this and behave as if it had none, because a call through the old pointer would reach freed
    // memory.
    handler.reset();
    fire_plain(guide_);
    EXPECT_EQ(messages_.messages,
              (std::vector<std::string>{"Sorry.\n Guide error!\nOnApplyingTransformation"}));
}

TEST_F(GuideHostTest, AdviseOnAConnectedSinkDoesNothingEvenWithAnotherGuide) {
    CRefpaneCtrl other;
    ASSERT_TRUE(other.Create(*loader_, frame_, place(), 4003));
    RecordingGuideHandler handler;
    CRefpaneCtrlEvents sink(&handler, messages_);
    sink.Advise(&guide_);
    std::uint32_t cookie = sink.GetCookie();
    // The second Advise names a different guide, yet the first connection must survive it: same
    // cookie, same guide. To move a sink, call Unadvise first.
    sink.Advise(&other);
    EXPECT_EQ(sink.GetCookie(), cookie);
    EXPECT_TRUE(com::same_object(sink.GetGuide(), guide_.GetControl()));
    // No connection was made to this guide, so its event must leave the log empty, while the same
    // event from guide_ still arrives.
    fire_plain(other);
    EXPECT_EQ(handler.log, "");
    fire_plain(guide_);
    EXPECT_EQ(handler.log, "1 402 Carry the term \n");
}

TEST_F(GuideHostTest, UnadviseEndsTheConnectionAndDoesNothingWhenThereIsNone) {
    RecordingGuideHandler handler;
    CRefpaneCtrlEvents sink(&handler, messages_);
    // Unadvise is tried before any connection and, below, twice after one. The extra calls must
    // not release a reference they do not own, which the equal counts around them would show.
    sink.Unadvise();
    std::uint32_t before = references(guide_.GetControl());
    sink.Advise(&guide_);
    sink.Unadvise();
    sink.Unadvise();
    EXPECT_EQ(references(guide_.GetControl()), before);
    fire_plain(guide_);
    EXPECT_EQ(handler.log, "");
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(GuideHostTest, ASinkDestroyedWhileConnectedIsCutOffFromTheGuide) {
    std::uint32_t before = references(guide_.GetControl());
    {
        // The inner block ends the sink's life without an Unadvise, so the destructor has to break
        // the connection. If it did not, the count would stay higher and the event fired below
        // would call a destroyed object.
        CRefpaneCtrlEvents sink(nullptr, messages_);
        sink.Advise(&guide_);
    }
    EXPECT_EQ(references(guide_.GetControl()), before);
    fire_plain(guide_);
    EXPECT_TRUE(messages_.messages.empty());
}

// Uses the base fixture directly, as the axis needs no guide. The count is again read after
// Create, so the repeated AttachDispatch must leave it unchanged.
TEST_F(StandInFixture, TheNumberAxisWrapperHoldsTheAxisInterfaceOnce) {
    CNumberAxisCtrl axis;
    ASSERT_TRUE(axis.Create(*loader_, frame_, place(), 5001)) << axis.GetLastError();
    ASSERT_NE(axis.GetNumberAxis(), nullptr);
    EXPECT_TRUE(com::same_object(axis.GetNumberAxis(), axis.GetControl()));
    std::uint32_t held = references(axis.GetControl());
    axis.AttachDispatch();
    EXPECT_EQ(references(axis.GetControl()), held);

    CNumberAxisCtrl mute;
    EXPECT_TRUE(mute.Create(*mute_loader_, frame_, place(), 5002));
    EXPECT_EQ(mute.GetNumberAxis(), nullptr);
}

}  // namespace
