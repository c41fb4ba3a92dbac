// A scratch install folder with the test server registered by hivetool, a loader for it and one object.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "class_loader.h"
#include "gauge_ids.h"
#include "scratch_install.h"

// Tests use gauge_ through call() and get(). A fatal failure in SetUp skips the test body, so
// tests may take the object as present.
class GaugeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name give each test a folder of its own, so tests do not share a hive.
        install_ = std::make_unique<ScratchInstall>(
            SCRATCH_FOLDER, std::string(test->test_suite_name()) + "-" + test->name());
        library_ = install_->add_library(GAUGE_LIBRARY, "gauge.so");
        ASSERT_TRUE(install_->hivetool(HIVETOOL, "register", library_));
        loader_ = std::make_unique<com::ClassLoader>(install_->folder(), std::vector<std::string>{"gauge"});
        ASSERT_EQ(loader_->create(gauge::prog_id, gauge_), com::S_OK) << loader_->last_error();
    }
    void TearDown() override {
        // The object goes before the loader it came from. Both resets also work on null, as
        // TearDown runs even after SetUp failed early.
        gauge_.reset();
        loader_.reset();
    }

    com::HRESULT call(com::DispId id, com::InvokeKind kind, std::vector<com::Variant> args,
                      com::Variant* result = nullptr, com::ExceptionInfo* error = nullptr) {
        // args is a copy, but a by-reference variant in it still points to the caller's variant,
        // so out values arrive there.
        return gauge_->Invoke(id, kind, args, result, error);
    }
    com::Variant get(com::DispId id) {
        com::Variant result;
        EXPECT_EQ(com::get_property(*gauge_, id, &result), com::S_OK) << id;
        return result;
    }

    std::unique_ptr<ScratchInstall> install_;
    std::filesystem::path library_;
    std::unique_ptr<com::ClassLoader> loader_;
    com::ComPtr<com::IDispatch> gauge_;
};
