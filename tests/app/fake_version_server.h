#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

// A web server on 127.0.0.1 that answers every request the same way, or never.
class FakeVersionServer : public QObject
{
public:
    enum class Mode { Answer, NeverAnswer };

    FakeVersionServer(Mode mode, int status, const QByteArray &body)
        : m_mode(mode), m_status(status), m_body(body)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FakeVersionServer::accept);
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    const QByteArray &request() const { return m_request; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    }

    void read(QTcpSocket *socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n") || m_mode == Mode::NeverAnswer)
            return;
        const QByteArray location = m_status / 100 == 3 ? "Location: /elsewhere\r\n" : "";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Type: text/html\r\n" +
                      location + "Content-Length: " + QByteArray::number(m_body.size()) +
                      "\r\nConnection: close\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Mode m_mode;
    int m_status;
    QByteArray m_body;
    QByteArray m_request;
};
