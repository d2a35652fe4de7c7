#pragma once
// Runs Call and expects it to raise TError with exactly Message: the texts
// of the platform's exceptions are what the user reads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

template <class TError>
void ExpectFailure(const std::function<void()>& Call, const std::string& Message)
{
    try {
        Call();
        ADD_FAILURE() << "no failure, expected: " << Message;
    } catch (const TError& Error) {
        EXPECT_EQ(std::string(Error.what()), Message);
    }
}
