#pragma once
// The about box, shown modally from Help "&About...".

#include <QDialog>

namespace lexi::app {

class TfmAbout final : public QDialog {
    Q_OBJECT

  public:
    explicit TfmAbout(QWidget* parent = nullptr);
};

} // namespace lexi::app
