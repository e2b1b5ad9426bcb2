// Addresses of the maker, set for each deployment.
#pragma once

#include <QString>

inline QString makerWebAddress()
{
    return QStringLiteral("https://www.orvan.example");
}

inline QString makerEmailAddress()
{
    return QStringLiteral("support@orvan.example");
}
