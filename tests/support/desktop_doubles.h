#pragma once

#include "support/scripted_desktop.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// The doubles' common part: every call answered by the script, apart from
// those a double below hands to the real desktop (real_).
class PartlyRealDesktop : public Desktop {
public:
    ScriptedDesktop script;

    std::optional<QString> ask_text(QWidget *parent, const QString &title, const QString &prompt) override
    {
        return script.ask_text(parent, title, prompt);
    }
    void info(QWidget *parent, const QString &title, const QString &text) override { script.info(parent, title, text); }
    void error(QWidget *parent, const QString &title, const QString &text) override
    {
        script.error(parent, title, text);
    }
    bool ask_yes_no(QWidget *parent, const QString &title, const QString &text) override
    {
        return script.ask_yes_no(parent, title, text);
    }
    std::optional<QString> save_file(
        QWidget *parent, const QString &title, const QString &proposed, const QString &filter) override
    {
        return script.save_file(parent, title, proposed, filter);
    }
    std::optional<QString> open_file(
        QWidget *parent, const QString &title, const QString &folder, const QString &filter) override
    {
        return script.open_file(parent, title, folder, filter);
    }
    RunResult run(QWidget *parent, const QString &program, const QStringList &arguments) override
    {
        return script.run(parent, program, arguments);
    }
    void open_link(const QByteArray &link) override { script.open_link(link); }

protected:
    QtDesktop real_;
};

// Real commands and links through QtDesktop; boxes and prompts scripted,
// since QtDesktop's would wait for a click.
class RealCommandsDesktop final : public PartlyRealDesktop {
public:
    RunResult run(QWidget *parent, const QString &program, const QStringList &arguments) override
    {
        script.run(nullptr, program, arguments); // recorded only
        return real_.run(parent, program, arguments);
    }
    void open_link(const QByteArray &link) override { real_.open_link(link); }
};

// ---- Real dialogs, read while they are up

// What a real box or prompt showed.
struct ShownDialog {
    QString title;
    QString text; // as drawn: a buddy label's mnemonic marks taken out
    bool rich = false; // drawn as markup
};

// A label's text as the user sees it.
inline ShownDialog shown_by(const QWidget *dialog, const QLabel *label)
{
    QString text = label->text();
    if (label->buddy()) {
        // "&&" draws one "&"; a single "&" underlines the next letter.
        QString drawn;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            drawn += text[i];
        }
        text = drawn;
    }
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return {dialog->windowTitle(), text, rich};
}

// Reads each modal box or prompt once it is up, then dismisses it: a box
// with OK, a prompt with the answer.
class DialogReader : public QObject {
public:
    QList<ShownDialog> shown;
    QString answer = u"typed"_s;

    DialogReader()
    {
        connect(&timer_, &QTimer::timeout, this, &DialogReader::look);
        timer_.start(10);
    }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown.append(shown_by(box, box->findChild<QLabel *>(u"qt_msgbox_label"_s)));
            box->done(QMessageBox::Ok);
        } else if (auto *prompt = qobject_cast<QInputDialog *>(modal)) {
            shown.append(shown_by(prompt, prompt->findChild<QLabel *>()));
            prompt->setTextValue(answer);
            prompt->accept();
        }
    }

    QTimer timer_;
};

// Prompts answered from a script, boxes real (read by a DialogReader).
class RealBoxesDesktop final : public PartlyRealDesktop {
public:
    void info(QWidget *parent, const QString &title, const QString &text) override { real_.info(parent, title, text); }
    void error(QWidget *parent, const QString &title, const QString &text) override
    {
        real_.error(parent, title, text);
    }
};

} // namespace corvalen::testing
