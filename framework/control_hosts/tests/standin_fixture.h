// A host frame with the stand-in controls registered in scratch install folders (one answering the
// controls' interfaces, one not), and what the tests ask of a stand-in: fire an event, refuse calls, read the
// journal of calls.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class_loader.h"
#include "hosted_control.h"
#include "scratch_install.h"
#include "standin_ids.h"

// One member of a wrapper called: what the stand-in's journal then shows, and the answer as text.
template <class Control>
struct MemberCall {
    const char* name;
    std::function<std::string(Control&)> call;
    std::string journal;
    std::string answer;
};

inline std::string yes(bool value) { return value ? "true" : "false"; }

class StandInFixture : public ::testing::Test {
  protected:
    // Registering takes a while: the install folders serve a whole suite.
    static void SetUpTestSuite() {
        install_ = registered(STANDIN_LIBRARY, "standin");
        mute_install_ = registered(MUTE_LIBRARY, "mute");
    }
    static void TearDownTestSuite() {
        install_.reset();
        mute_install_.reset();
    }
    void SetUp() override {
        loader_ = std::make_unique<com::ClassLoader>(install_->folder(), std::vector<std::string>{"standin"});
        mute_loader_ =
            std::make_unique<com::ClassLoader>(mute_install_->folder(), std::vector<std::string>{"mute"});
        frame_ = new wxFrame(nullptr, wxID_ANY, "host");
    }
    void TearDown() override { frame_->Destroy(); }

    wxRect place() const { return wxRect(10, 10, 200, 80); }

    // Fires the event from the control with the arguments.
    template <class... Args>
    static void fire(const control_hosts::HostedControl& control, com::DispId event, Args... args) {
        std::vector<com::Variant> values{com::Variant(std::int32_t{event}), com::Variant(args)...};
        ASSERT_EQ(control.GetControl()->Invoke(standin::fire_event, com::Method, values, nullptr, nullptr),
                  com::S_OK);
    }
    static void refuse_calls(const control_hosts::HostedControl& control) {
        ASSERT_EQ(com::put_property(*control.GetControl(), standin::refuse_calls, com::VARIANT_TRUE),
                  com::S_OK);
    }
    // The calls since the last look, one line each.
    static std::string take_journal(const control_hosts::HostedControl& control) {
        com::Variant journal;
        EXPECT_EQ(com::get_property(*control.GetControl(), standin::journal, &journal), com::S_OK);
        return journal.as<std::string>() != nullptr ? *journal.as<std::string>() : std::string();
    }
    template <class Control, std::size_t N>
    static void expect_calls(Control& control, const MemberCall<Control> (&calls)[N]) {
        for (const MemberCall<Control>& c : calls) {
            EXPECT_EQ(c.call(control), c.answer) << c.name;
            EXPECT_EQ(take_journal(control), c.journal) << c.name;
        }
    }
    // The object's reference count.
    static std::uint32_t references(com::IUnknown* object) {
        object->AddRef();
        return object->Release();
    }

    static inline std::unique_ptr<ScratchInstall> install_, mute_install_;
    std::unique_ptr<com::ClassLoader> loader_, mute_loader_;
    wxFrame* frame_ = nullptr;

  private:
    static std::unique_ptr<ScratchInstall> registered(const char* library, const std::string& base) {
        const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        auto install =
            std::make_unique<ScratchInstall>(SCRATCH_FOLDER, std::string(suite->name()) + "-" + base);
        EXPECT_TRUE(install->hivetool(HIVETOOL, "register", install->add_library(library, base + ".so")));
        return install;
    }
};
