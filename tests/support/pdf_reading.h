#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cctype>
#include <cmath>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// ---- Reading a sheet back with tools that share no code with the writer

// One line of text as drawn: "page font size x baseline text", the position
// to two decimals (libharu writes floats, 791.89 comes out as 791.89001).
struct SheetReading {
    QString problem; // empty when every tool read the file
    int pages = 0;
    QStringList page_sizes; // "595.28 x 841.89" per page
    QStringList lines;
    QStringList texts; // the texts alone, in drawing order
};

inline QByteArray run_tool(const QString &program, const QStringList &arguments, QString &problem)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem = program + u' ' + arguments.join(u' ') + u" failed: "_s
            + QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return {};
    }
    return process.readAllStandardOutput();
}

inline QString two_places(double value)
{
    return QString::number(value, 'f', 2);
}

// A text object of the content stream: the font resource, size and the
// origin that Tf and Td/Tm leave when a string is shown.
struct TextRun {
    QString font_resource;
    double size = 0;
    double x = 0;
    double y = 0;
};

// Splits a content stream into operators and keeps the text state, enough
// for what a sheet uses (BT, ET, Tf, Td, Tm, Tj); strings are skipped since
// pdftotext reads the text.
inline QList<TextRun> text_runs(const QByteArray &content)
{
    QList<TextRun> runs;
    QStringList operands;
    QString font;
    double size = 0;
    double x = 0;
    double y = 0;
    qsizetype i = 0;
    const auto is_delimiter = [](char c) {
        return QByteArrayView("()<>[]{}/%").contains(c) || std::isspace(static_cast<unsigned char>(c));
    };
    while (i < content.size()) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') {
            int depth = 0;
            for (; i < content.size(); ++i) {
                if (content[i] == '\\')
                    ++i;
                else if (content[i] == '(')
                    ++depth;
                else if (content[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
            operands.append(u"(string)"_s);
        } else {
            const qsizetype start = i;
            ++i;
            while (i < content.size() && !is_delimiter(content[i]))
                ++i;
            const QString token = QString::fromLatin1(content.mid(start, i - start));
            if (token.front().isDigit() || token.front() == u'-' || token.front() == u'.' || token.front() == u'/') {
                operands.append(token);
                continue;
            }
            if (token == u"BT") {
                x = y = 0;
            } else if (token == u"Tf" && operands.size() >= 2) {
                font = operands[operands.size() - 2];
                size = operands.last().toDouble();
            } else if (token == u"Td" && operands.size() >= 2) {
                x += operands[operands.size() - 2].toDouble();
                y += operands.last().toDouble();
            } else if (token == u"Tm" && operands.size() >= 6) {
                x = operands[operands.size() - 2].toDouble();
                y = operands.last().toDouble();
            } else if (token == u"Tj") {
                runs.append({font, size, x, y});
            }
            operands.clear();
        }
    }
    return runs;
}

// A line as pdftotext sees it: its words and its box, y from the page top.
struct SeenLine {
    QString text;
    double y_min = 0;
    double y_max = 0;
    double x_min = 0;
};

inline QList<QList<SeenLine>> seen_lines(const QByteArray &xhtml)
{
    QList<QList<SeenLine>> pages;
    QXmlStreamReader reader(xhtml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"page") {
            pages.append(QList<SeenLine>());
        } else if (reader.name() == u"line") {
            pages.last().append(SeenLine{{}, reader.attributes().value(u"yMin"_s).toDouble(),
                reader.attributes().value(u"yMax"_s).toDouble(), reader.attributes().value(u"xMin"_s).toDouble()});
        } else if (reader.name() == u"word") {
            QString &text = pages.last().last().text;
            text += (text.isEmpty() ? u""_s : u" "_s) + reader.readElementText();
        }
    }
    return pages;
}

inline QJsonObject json_object(const QJsonObject &objects, const QJsonValue &reference)
{
    return objects.value(u"obj:"_s + reference.toString()).toObject();
}

inline SheetReading read_sheet(const QString &path)
{
    SheetReading reading;
    QString &problem = reading.problem;
    run_tool(u"qpdf"_s, {u"--check"_s, path}, problem);
    const QByteArray json = run_tool(u"qpdf"_s,
        {u"--json=2"_s, u"--json-key=pages"_s, u"--json-key=qpdf"_s, u"--json-stream-data=inline"_s,
            u"--decode-level=generalized"_s, path, u"-"_s},
        problem);
    const QByteArray xhtml = run_tool(u"pdftotext"_s, {u"-bbox-layout"_s, path, u"-"_s}, problem);
    if (!problem.isEmpty())
        return reading;

    const QJsonObject document = QJsonDocument::fromJson(json).object();
    const QJsonObject objects = document.value(u"qpdf").toArray().at(1).toObject();
    const QList<QList<SeenLine>> seen = seen_lines(xhtml);
    const QJsonArray pages = document.value(u"pages").toArray();
    reading.pages = static_cast<int>(pages.size());
    if (seen.size() != pages.size()) {
        problem = u"pdftotext and qpdf count different pages"_s;
        return reading;
    }
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QJsonObject page = json_object(objects, pages[p].toObject().value(u"object")).value(u"value").toObject();
        const QJsonArray box = page.value(u"/MediaBox").toArray();
        const double height = box[3].toDouble();
        reading.page_sizes.append(two_places(box[2].toDouble()) + u" x "_s + two_places(height));
        const QJsonObject fonts = page.value(u"/Resources").toObject().value(u"/Font").toObject();

        QByteArray content;
        for (const QJsonValue &stream : pages[p].toObject().value(u"contents").toArray()) {
            const QJsonObject data = json_object(objects, stream).value(u"stream").toObject();
            content += QByteArray::fromBase64(data.value(u"data").toString().toLatin1()) + '\n';
        }
        QList<SeenLine> unmatched = seen[p];
        for (const TextRun &run : text_runs(content)) {
            const QString font = json_object(objects, fonts.value(run.font_resource))
                                     .value(u"value")
                                     .toObject()
                                     .value(u"/BaseFont")
                                     .toString()
                                     .mid(1);
            // The text whose box holds this baseline and starts nearest to
            // the run: texts side by side on one baseline may come in any
            // order from pdftotext.
            QString text;
            const double from_top = height - run.y;
            qsizetype nearest = -1;
            for (qsizetype k = 0; k < unmatched.size(); ++k) {
                if (unmatched[k].y_min <= from_top && from_top <= unmatched[k].y_max
                    && (nearest < 0
                        || std::abs(unmatched[k].x_min - run.x) < std::abs(unmatched[nearest].x_min - run.x)))
                    nearest = k;
            }
            if (nearest >= 0)
                text = unmatched.takeAt(nearest).text;
            reading.lines.append(u"%1 %2 %3 %4 %5 %6"_s.arg(p + 1).arg(font).arg(run.size).arg(
                two_places(run.x), two_places(run.y), text));
            reading.texts.append(text);
        }
        for (const SeenLine &line : unmatched)
            problem += u"text drawn at no baseline: "_s + line.text + u'\n';
    }
    return reading;
}

// "name type encoding embedded" for each font that pdffonts lists.
inline QStringList font_list(const QString &path)
{
    QString problem;
    const QString output = QString::fromUtf8(run_tool(u"pdffonts"_s, {path}, problem));
    QStringList fonts;
    for (const QString &row : output.split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        // Columns: name, type (may hold a blank), encoding, emb, sub, uni, object, generation.
        QStringList cells = row.simplified().split(u' ');
        if (cells.size() < 8)
            continue;
        const QString name = cells.takeFirst();
        const QString embedded = cells[cells.size() - 5];
        const QString encoding = cells[cells.size() - 6];
        const QString type = cells.mid(0, cells.size() - 6).join(u' ');
        fonts.append(u"%1 | %2 | %3 | embedded %4"_s.arg(name, type, encoding, embedded));
    }
    fonts.sort();
    return fonts;
}

} // namespace corvalen::testing
