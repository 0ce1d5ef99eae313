#pragma once

#include <QString>
#include <array>

/// The main window's own state, apart from the controller's (StanSterownika) and its rooms'.
struct StanOkna
{
    /// The window's size on fresh settings, the room every page is laid out for.
    static constexpr int SzerokoscWlasna = 1024;
    static constexpr int WysokoscWlasna = 720;

    /// Resizing lays nothing out until the start-up timer has run.
    bool layoutBlocked = true;
    bool changeHistoryOn = true;
    std::array<int, 4> ownVersion{};
    bool deleteAllSettingsRequest = false;
    QString messagePanelText;
    /// The controller's state message while the panel shows it; it goes when live data stop.
    QString controllerMessageText;
    QString baseCaption;
    QString computerIdentity;
    bool newFirmwareNotice = false;
    /// The old FTDI driver warning shows once a run.
    bool ftdiWarningShown = false;
    /// The linked RPM editors' last event (126 or 127), shown by tmrKomunikatNastawy.
    int pendingSettingWarning = 0;
    /// The hint shown last, shown again in a new language.
    int lastHintId = 0;
};
