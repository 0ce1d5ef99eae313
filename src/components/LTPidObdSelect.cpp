/*
 * Builds one horizontal row of a check box, an identifier label, a stretching name label and a
 * support label. The row keeps its own copy of the PID: UstawPid replaces the copy and sets the
 * box, and the user's clicks write the box's state back into the copy's Selected flag.
 */
#include "LTPidObdSelect.h"

#include "WygladKontrolek.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

LTPidObdSelect::LTPidObdSelect(QWidget* parent) : QFrame(parent)
{
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(2, 0, 2, 0);
    m_wybor = new QCheckBox(QStringLiteral("X"), this);
    m_id = new QLabel(WygladKontrolek::TekstIdPidu(0), this);
    m_nazwa = new QLabel(this);
    // An ignored horizontal size policy lets a long name be cut off instead of widening the row;
    // its stretch of 1 gives it the spare width.
    m_nazwa->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_obsluga = new QLabel(this);
    uklad->addWidget(m_wybor);
    uklad->addWidget(m_id);
    uklad->addWidget(m_nazwa, 1);
    uklad->addWidget(m_obsluga);
    // clicked comes only from the user, never from setChecked in UstawPid, so only the user's
    // clicks change the copy's flag.
    connect(m_wybor, &QCheckBox::clicked, this, [this](bool zaznaczony) { m_pid.Selected = zaznaczony; });
}

void LTPidObdSelect::UstawPid(const ObdPid& pid)
{
    m_pid = pid;
    m_id->setText(WygladKontrolek::TekstIdPidu(pid.Pid));
    m_wybor->setChecked(pid.Selected);
}

void LTPidObdSelect::SetName(const QString& tekst)
{
    m_nazwa->setText(tekst);
}

void LTPidObdSelect::SetSupportedText(const QString& tekst)
{
    m_obsluga->setText(tekst);
}

QString LTPidObdSelect::TekstId() const
{
    return m_id->text();
}

QString LTPidObdSelect::Nazwa() const
{
    return m_nazwa->text();
}

QString LTPidObdSelect::TekstObslugi() const
{
    return m_obsluga->text();
}
