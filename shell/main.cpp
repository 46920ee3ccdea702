#include "shell/CCorvaneApp.h"

int main(int argc, char** argv)
{
    CCorvaneApp app;
    return app.Run(argc, argv);
}
