// The emulated PC as the program finds it at its start, before and after every test that uses
// the machine, so that no test sees what another left: the adapter from power-on with no frame
// sink (a reset keeps the sink, which may be a finished test's), an empty keyboard buffer and no
// host to pump it, the real-time clock's start at 0 and no executable path.
#pragma once
#include <gtest/gtest.h>

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/process.h"
#include "platform/machine/vga_adapter.h"

class FreshMachine : public ::testing::Test {
protected:
    void SetUp() override { power_on(); }
    void TearDown() override { power_on(); }

private:
    static void power_on() {
        vga_adapter.set_sink(nullptr);
        vga_adapter.reset();
        keyboard_clear();
        keyboard_set_pump(nullptr);
        clock_set_start_time(0);
        process_set_executable_path("");
    }
};
