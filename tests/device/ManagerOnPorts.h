#pragma once
// A test that runs the link manager over the ports of a QVARE_COM_PORTS list alone
// ("n=path;model,..."): the list is set before the manager is first taken and dropped with it.

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

#include "device/FirewareManager.h"

class ManagerOnPortsTest : public ::testing::Test {
protected:
    void UsePorts(const std::string& list, int linkType)
    {
        qputenv("QVARE_COM_PORTS", list.c_str());
        qputenv("QVARE_COM_PORTS_ONLY", "1");
        manager = CFirewareManager::Instance();
        manager->SetLinkType(linkType);
    }

    void TearDown() override
    {
        if (manager)
            CFirewareManager::Release();
        manager = nullptr;
        qunsetenv("QVARE_COM_PORTS");
        qunsetenv("QVARE_COM_PORTS_ONLY");
    }

    CFirewareManager* manager = nullptr;
};
