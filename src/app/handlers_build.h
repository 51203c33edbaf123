// handlers_build.h -- construction and dialog commands, defined in handlers_build.cpp.
#pragma once

void CmReplace();
void CmSetColors();
void CmSetGame();
void CmKBSettings();
void CmZekSettings();
void CmAbout();
void CmHelp();
