@echo off
rem relight.bat -- lighting only, on an already compiled map.
rem ZEK saves the map and runs this file in the map folder with the map's base name as %1.
rem Point the lines below at the compile tools of your game, for instance:
rem   qbsp %1
rem   vis %1
rem   light %1
echo No compile tools are set up yet: edit relight.bat in the batch folder.
pause
