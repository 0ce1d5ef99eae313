#pragma once

#include <QString>

/// The program settings a start reads into the main window, each already checked against its
/// kind; missing values hold their defaults.
struct SettingsAtStart
{
    bool keyOpened = false;  ///< false: the key could not be created; defaults only, nothing is stored
    bool firstStart = false;  ///< the key was created with its defaults in this start
    QString dataFolder;  ///< the folder the three folder values start from

    QString portCaption;  ///< "2"
    int portNumber = 0;  ///< "3"
    bool portChosen = false;  ///< "3" and "2" both existed before missing values were written
    bool autoSearch = true;  ///< "4"
    bool beepOnErrors = false;  ///< "11"
    QString ftdiSerial;  ///< "12"
    int petrolColour = 0;  ///< "14"
    int gasColour = 0;  ///< "15"
    int differenceColour = 0;  ///< "16"
    int scopeArrangement = 0;  ///< "17": 0 manual, 1 automatic, 2 all on one line; others press nothing
    bool zeroAxis = false;  ///< "18"
    QString settingsFolder;  ///< "19"
    QString scopeFolder;  ///< "20"
    QString pictureFolder;  ///< "21"
    bool startupUpdateCheck = false;  ///< "22"
    bool newFirmwareMessage = false;  ///< "23"
};
