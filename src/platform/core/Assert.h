/*
 * Provides one check macro that prints the place, condition and message to stderr and then aborts.
 */
#pragma once
// Programmer errors: a broken precondition stops the program with a message, in every build.

#include <cstdio>
#include <cstdlib>

// The do/while makes the macro a single statement, so it works in an unbraced if/else. msg must be
// a C string and is evaluated only on failure.
#define GYRO_ASSERT(cond, msg)                                                                          \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)
