/* Command, control, dialog and resource ids, shared by the code and the resource scripts.
   Plain #defines so that windres reads this file too. */
#ifndef HARMONAUT_IDS_H
#define HARMONAUT_IDS_H

/* Icons and bitmaps */
#define IDI_APP 103
#define IDI_TRAY_PLAYING 104
#define IDI_TRAY_STARTING 105
#define IDB_ABOUT 116

/* Dialogs */
#define IDD_PREFERENCES 107
#define IDD_SEARCH 108
#define IDD_COLOUR_PICKER 109
#define IDD_INTRO_PLAY 110
#define IDD_FOLDER_MANAGER 111
#define IDD_VOLUME 112
#define IDD_CONTROLLER 113
#define IDD_SKIN 114
#define IDD_ABOUT 115

/* Main menu commands */
#define CMD_NEXT_TRACK 200
#define CMD_PAUSE 201
#define CMD_PLAY_FROM_START 202
#define CMD_SAVE_PLACEMENT 203
#define CMD_SHOW_WINDOW 204
#define CMD_PREFERENCES 205
#define CMD_HELP 206
#define CMD_ABOUT 207
#define CMD_EXIT 208
#define CMD_SEARCH 209
#define CMD_INTRO_PLAY 210
#define CMD_PREVIOUS_TRACK 211
#define CMD_CONTROLLER 212
#define CMD_RESTORE_PLACEMENT 214
#define CMD_SAVE_PLAYLIST 215
#define CMD_LOCK_POSITION 216
#define CMD_FOLDER_MANAGER 297
#define CMD_ADD_FOLDER 298
#define CMD_FOLDER_FIRST 300
#define CMD_FOLDER_LAST 799
#define CMD_VOLUME_100 600
#define CMD_VOLUME_75 601
#define CMD_VOLUME_50 602
#define CMD_VOLUME_25 603
#define CMD_VOLUME_0 604
#define CMD_VOLUME_DIALOG 605
#define CMD_MUTE 606
#define CMD_LOADING_1 800
#define CMD_LOADING_2 801
#define CMD_EXTENSION_FIRST 1000
#define CMD_EXTENSION_MP3 1000
#define CMD_EXTENSION_MID 1001
#define CMD_EXTENSION_WMA 1002
#define CMD_EXTENSION_WAV 1003
#define CMD_EXTENSION_LAST 1099

/* Hotkeys */
#define HOTKEY_NEXT_F5 1000
#define HOTKEY_SHOW 1001
#define HOTKEY_PAUSE 1002
#define HOTKEY_FROM_START 1003
#define HOTKEY_SEARCH 1004
#define HOTKEY_VOLUME 1005
#define HOTKEY_PREVIOUS 1006
#define HOTKEY_CONTROLLER 1007
#define HOTKEY_NEXT_RIGHT 1008
#define HOTKEY_TOGGLE_WINDOW 1009

/* Media keys: global hotkeys without modifiers, after the ten above */
#define HOTKEY_MEDIA_PLAY_PAUSE 1100
#define HOTKEY_MEDIA_NEXT 1101
#define HOTKEY_MEDIA_PREVIOUS 1102
#define HOTKEY_MEDIA_STOP 1103

/* Tray */
#define TRAY_ICON_ID 1632
#define WM_TRAYICON 5328

/* Timers */
#define TIMER_MAIN 1

/* Intro-play dialog (110) */
#define IDC_INTRO_ENABLE 1041
#define IDC_INTRO_SECONDS 1042
#define IDC_INTRO_OK 1068
#define IDC_INTRO_CANCEL 1069

#endif
