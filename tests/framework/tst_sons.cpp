// The module's sounds are loaded once into sound effects; a missing or undecodable wave file is named in the log
// and leaves the system beep in its place.
#include "framework/Sons.h"

#include <QApplication>
#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A short 8 kHz mono PCM wave.
void gravaWav(const QString& caminho)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray amostras;
    QDataStream a(&amostras, QIODevice::WriteOnly);
    a.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < 800; ++i)
        a << qint16((i / 10) % 2 ? 6000 : -6000);
    QDataStream d(&f);
    d.setByteOrder(QDataStream::LittleEndian);
    d.writeRawData("RIFF", 4);
    d << quint32(36 + amostras.size());
    d.writeRawData("WAVEfmt ", 8);
    d << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    d.writeRawData("data", 4);
    d << quint32(amostras.size());
    d.writeRawData(amostras.constData(), int(amostras.size()));
}

struct PastaTeste {
    PastaTeste() { qputenv("PESAGEM_SONS_PASTA", dir.path().toLocal8Bit()); }
    ~PastaTeste() { qunsetenv("PESAGEM_SONS_PASTA"); }
    QString arquivo(const char* nome) const { return dir.filePath(QLatin1String(nome)); }
    QTemporaryDir dir;
};

} // namespace

class TestSons : public QObject
{
    Q_OBJECT
private slots:
    // Both sounds of the module, found whatever the case of their names, load and are ready to play.
    void cadaSomCarregado()
    {
        PastaTeste pasta;
        gravaWav(pasta.arquivo("ERRO.WAV"));
        gravaWav(pasta.arquivo("ok.wav"));
        CarregarSons();
        QTRY_COMPARE(estadoSom(QStringLiteral("Erro.wav")), EstadoSom::Pronto);
        QTRY_COMPARE(estadoSom(QStringLiteral("ok.wav")), EstadoSom::Pronto);
    }

    // A file that is no wave, one cut off after its first bytes and missing files are each named in the log once,
    // when loaded, and stand as not playable.
    void invalidosEAusentesNoLog()
    {
        {
            PastaTeste pasta;
            QFile erro(pasta.arquivo("Erro.wav"));
            QVERIFY(erro.open(QIODevice::WriteOnly));
            erro.write(QByteArray("RIFF\x10\x00\x00\x00WAVEnot a wave at all", 32));
            erro.close();
            QFile ok(pasta.arquivo("ok.wav"));
            QVERIFY(ok.open(QIODevice::WriteOnly));
            ok.write("RIFF");
            ok.close();
            for (const char* nome : {"Erro", "ok"})
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("^sound file cannot be decoded, the system beep "
                                                                       "plays instead: .*/%1\\.wav$")
                                                            .arg(QLatin1String(nome))));
            CarregarSons();
            QTRY_COMPARE(estadoSom(QStringLiteral("Erro.wav")), EstadoSom::Invalido);
            QTRY_COMPARE_WITH_TIMEOUT(estadoSom(QStringLiteral("ok.wav")), EstadoSom::Invalido, 10000);
        }
        PastaTeste vazia;
        for (const char* nome : {"Erro", "ok"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^sound file missing, the system beep "
                                                                                 "plays instead: .*/%1\\.wav$")
                                                                      .arg(QLatin1String(nome))));
        CarregarSons();
        QCOMPARE(estadoSom(QStringLiteral("Erro.wav")), EstadoSom::Ausente);
        QCOMPARE(estadoSom(QStringLiteral("ok.wav")), EstadoSom::Ausente);
    }
};

QTEST_MAIN(TestSons)
#include "tst_sons.moc"
