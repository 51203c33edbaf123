// handlers_texload.h -- the frame's texture loading commands, run by the texture store.
#pragma once

void CmTLoadWad();
void CmTLoadWal();
void CmTLoadDir();
void CmTLoadUsed();
void CmTUnload();
void CmTLoadPak();
void CmTLoadPakQ2();
