#pragma once

#include "ObdPid.h"

#include <QFrame>

class QCheckBox;
class QLabel;

/// One OBD parameter row: a select box, the PID's hexadecimal identifier, its name and whether
/// the car supports it.
class LTPidObdSelect : public QFrame
{
public:
    explicit LTPidObdSelect(QWidget* parent = nullptr);

    /// The row's PID; the select box follows its selected flag.
    void UstawPid(const ObdPid& pid);
    /// The PID with the selected flag as the user left it.
    const ObdPid& Pid() const { return m_pid; }
    void SetName(const QString& tekst);
    void SetSupportedText(const QString& tekst);

    QString TekstId() const;
    QString Nazwa() const;
    QString TekstObslugi() const;
    QCheckBox* Wybor() const { return m_wybor; }

private:
    ObdPid m_pid;
    QCheckBox* m_wybor = nullptr;
    QLabel* m_id = nullptr;
    QLabel* m_nazwa = nullptr;
    QLabel* m_obsluga = nullptr;
};
