// FreshMachine, and on the host's side no stop request pending before or after the test.
#pragma once
#include "platform/host/stop_request.h"
#include "support/fresh_machine.h"

class FreshHost : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        stop_request_clear();
    }
    void TearDown() override {
        stop_request_clear();
        FreshMachine::TearDown();
    }
};
