// main.cpp -- zekconv, the console program that upgrades an earlier version's settings files.
#include "zekconv/cmdline.h"

int main(int argc, char** argv) { return ZekconvMain(argc, argv); }
