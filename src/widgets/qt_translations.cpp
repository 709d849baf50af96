/*
 * Keeps at most one translator for Qt's texts installed in the application. load removes the old
 * one before it tries the new, so a language without a catalogue falls back to the English source
 * texts. For Spanish, a subclass rewrites one word in each text as it is looked up.
 */
#include "widgets/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvalen {

namespace {

// Qt's Spanish says "fichero" in some texts and "archivo" in others; the
// program says "archivo", so its file dialogs do too.
class SpanishFileWord : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        // The match is case-sensitive, hence two passes, and also turns "ficheros" into
        // "archivos". A text not found stays null, which lets the lookup go on.
        text.replace(QStringLiteral("fichero"), QStringLiteral("archivo"));
        text.replace(QStringLiteral("Fichero"), QStringLiteral("Archivo"));
        return text;
    }
};

} // namespace

QtTranslations::QtTranslations(QObject *parent) : QObject(parent) { }

QtTranslations::~QtTranslations()
{
    // Only uninstalled here: as a child of this object, it is deleted by QObject's destructor.
    if (translator_)
        QCoreApplication::removeTranslator(translator_);
}

void QtTranslations::load(const QString &language_code)
{
    if (translator_) {
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
        translator_ = nullptr;
    }
    const QLocale locale(language_code.toLower());
    auto *translator = locale.language() == QLocale::Spanish ? new SpanishFileWord(this) : new QTranslator(this);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        translator_ = translator;
    } else {
        delete translator; // English needs none
    }
}

} // namespace corvalen
