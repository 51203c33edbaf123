// statereset.h -- the program-wide tables every test starts without: each layer's test support
// adds the reset of its own tables, and the test programs' main runs them all before each test.
#pragma once

// Registers a reset; the registration objects below call it at start-up.
void StateReset_Add(void (*reset)());
// Runs every registered reset in the order they were added.
void StateReset_RunAll();

struct StateResetRegistration {
  explicit StateResetRegistration(void (*reset)()) { StateReset_Add(reset); }
};
