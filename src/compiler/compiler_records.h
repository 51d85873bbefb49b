#pragma once

#include <QList>
#include <QString>

// The records one compile fills from the project files and lays out in bank 2. Their default member
// values are the values every compile starts from.
namespace compiler {

struct TTLS_Certificate
{
    QString Certificate;
    quint32 Certificate_Add = 0;
    quint32 Certificate_Length = 1; // UTF-8 byte count of the text plus its zero byte
};

struct TTLS_Bank
{
    QString key;
    quint32 key_add = 0;
    quint32 Key_Length = 1; // UTF-8 byte count of the key plus its zero byte
    QString Key_Password;
    quint32 Key_Password_Add = 0;
    TTLS_Certificate Server_Cert;
    TTLS_Certificate Root_Cert;
    quint32 Known_Cert_En = 0;
    quint32 Known_Cert_Num = 0;
    quint32 Known_Cert_Add = 0;
    QList<TTLS_Certificate> Known_Cert;
};

struct TIEC61850_Var
{
    QString Name;
    quint32 Name_Add = 0;
    quint32 Data_Type = 0;
    quint32 Position = 0;
    quint32 Start_Bit = 0;
    quint32 Length = 0;
    quint32 Read_Only = 0;
    float Multiplication_Factor = 0.0f;
    quint16 Operation = 0;
    quint16 Options = 0;
};

struct TIEC61850
{
    quint16 port = 102;
    quint32 TLS_Enable = 0;
    TTLS_Bank TLS_Data;
    QString Password;
    quint32 Password_Add = 0;
    quint32 Var_Number = 0;
    quint32 Var_Add = 0;
    QList<TIEC61850_Var> Variables;
};

// Values of TIEC61850_Var::Data_Type.
constexpr quint32 kDataTypeDigital = 2;
constexpr quint32 kDataTypeInteger = 4;
constexpr quint32 kDataTypeFloat = 6;

// Values of TIEC61850_Var::Operation.
constexpr quint16 kOperationNone = 0;
constexpr quint16 kOperationIntToFloat = 1;
constexpr quint16 kOperationFloatToInt = 2;

// Bits of TIEC61850_Var::Options.
constexpr quint16 kOptionSwap = 0x0001;
constexpr quint16 kOptionSwapWord = 0x0002;

// The device accepts only the known client certificates when TLS is on and the list is enabled, both
// exactly 1; only then does the list reach bank 2.
inline bool knownCertificatesInForce(const TIEC61850 &settings)
{
    return settings.TLS_Enable == 1 && settings.TLS_Data.Known_Cert_En == 1;
}

// Byte count of the text in UTF-8 plus the zero byte that ends it in bank 2.
inline quint32 utf8LengthWithZero(const QString &text)
{
    return quint32(text.toUtf8().size()) + 1;
}

} // namespace compiler
