// Resource ids shared by the resource script and the program.
#pragma once

// Dialogs, strings and the version block.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_QUASEL_DIALOG 102
#define IDR_MAINFRAME 128
// The right-click menu on the player's background and its commands.
#define IDR_PLAYER_MENU 129
#define ID_PLAYER_ABOUT 32771
#define ID_PLAYER_MINIMIZE 32772
#define ID_PLAYER_QUIT 32773
#define ID_PLAYER_DOUBLE_SIZE 32774

// Content: modules 146..159 ("MUSIC"), their author strings 1500..1513 and title strings 1600..1613,
// skin bitmaps and icon groups.
#define IDR_MUSIC_FIRST 146
#define IDS_AUTHOR_FIRST 1500
#define IDS_TITLE_FIRST 1600
#define IDB_MAIN 164
#define IDB_MASK 166
#define IDB_OVER 167
#define IDB_DOWN 168
#define IDB_THUMB_DOWN 170
#define IDB_THUMB 171
#define IDI_PROGRAM 176
#define IDI_PROGRAM_SMALL 177
