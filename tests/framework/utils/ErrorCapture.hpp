#pragma once

#include "framework/utils/ErrorSink.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Collects the reported error texts of one test and restores the default sink after it.
class ErrorCapture : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorSink::SetHandler([this](std::string_view message) { errors.emplace_back(message); });
    }
    void TearDown() override { ErrorSink::SetHandler({}); }

    std::vector<std::string> errors;
};
