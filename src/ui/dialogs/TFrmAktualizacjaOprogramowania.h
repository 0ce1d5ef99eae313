#pragma once

#include <QDialog>
#include <functional>

/// The firmware update window: hosts the main window's firmware panel and stays open while
/// an upload runs.
class TFrmAktualizacjaOprogramowania : public QDialog
{
public:
    explicit TFrmAktualizacjaOprogramowania(QWidget* owner = nullptr);

    /// Takes the firmware panel the main window moves in.
    void PrzyjmijPanel(QWidget* panel);

    /// Asked before the window closes; false keeps it open. Empty: it may always close.
    std::function<bool()> CzyMoznaZamknac;
    bool FormCloseQuery() const { return !CzyMoznaZamknac || CzyMoznaZamknac(); }

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    void reject() override;  // Esc
};
