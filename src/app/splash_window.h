#pragma once
// The splash window shown while the main window is created: borderless,
// always on top, black, centred, a 490 x 140 client area with the program's
// picture (490 x 123) and the version text.

#include <QPixmap>
#include <QWidget>

namespace lexi::app {

inline constexpr auto kVersionText = "99beta1";

class SplashWindow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 490;
    static constexpr int kHeight = 140;
    static constexpr int kPictureHeight = 123;

    SplashWindow();

    // Shows the window centred on the primary screen and paints it at once.
    void showNow();

    // The program's picture (490 x 123), kept finished in the resources
    // (drawn by src/resources/draw_splash_picture.cpp).
    [[nodiscard]] static QPixmap picture();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_picture;
};

// While it lives, the splash steps aside as soon as the program shows any
// other window (a question, an error box, a file dialog) that the
// always-on-top splash could cover. Windows that stay on top themselves (the
// progress window) show over it and leave it up.
class SplashGuard final : public QObject {
    Q_OBJECT

  public:
    explicit SplashGuard(SplashWindow& splash);
    ~SplashGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SplashWindow& m_splash;
};

} // namespace lexi::app
