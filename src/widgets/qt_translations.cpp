#include "widgets/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvalen {

QtTranslations::QtTranslations(QObject *parent) : QObject(parent) { }

QtTranslations::~QtTranslations()
{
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
    auto *translator = new QTranslator(this);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        translator_ = translator;
    } else {
        delete translator; // English needs none
    }
}

} // namespace corvalen
