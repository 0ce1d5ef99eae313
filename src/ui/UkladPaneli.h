#pragma once

class QLayout;
class QWidget;

/// A named panel without margins or spacing, laid out by `uklad` (a column when none is given).
QWidget* UtworzPanel(QWidget* rodzic, const char* nazwa, QLayout* uklad = nullptr);

/// Adds a control to its panel's layout: inserted at `pozycja` when `naGorze`, else at the end.
/// A panel without a layout places its controls itself.
void DodajDoPanelu(QWidget* rodzic, QWidget* kontrolka, bool naGorze = false, int pozycja = -1);
