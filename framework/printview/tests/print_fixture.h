// A small install folder for the print view's tests: the task libraries' and the conspect's module style
// sheets, which include screen base style sheets, the print base style sheets of the language, and
// documents: a task of three steps, a graph task, a conspect, a lesson and an HTML page.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "temp_folder.h"

namespace framework::testing {

inline constexpr std::string_view kXslHeader =
    R"(<?xml version="1.0"?><xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)";

class PrintFixture {
  public:
    PrintFixture() {
        write("kernel/data/lang/ua/taskbasescreen.xslt", base("SCREEN"));
        write("kernel/data/lang/ua/taskbaseprintLang.xslt", base("PRINT"));
        write("kernel/data/lang/ua/conspbasescreen.xslt", base("SCREEN"));
        write("kernel/data/lang/ua/conspbaseprintLang.xslt", base("CONSPECT PRINT"));
        write("modules/kiv.class.7/libalgt/tasks/task.xslt",
              module("<xsl:include href=\"../../../../kernel/data/lang/ua/taskbasescreen.xslt\"/>", "ALGEBRA"));
        write("modules/kiv.class.7/libgeomt/tasks/task.xslt",
              module("<xsl:include href=\"../../../../kernel/data/lang/ua/taskbasescreen.xslt\"/>", "GRAPH"));
        write("modules/kiv.class.7/lang/ua/libofsa/doc/consp.xslt",
              module("<xsl:import href=\"../../../../../../kernel/data/lang/ua/conspbasescreen.xslt\"/>", "LESSON"));
        write("tasks/three_steps.xml",
              "<TASK><STEP description=\"Open the brackets\"/><STEP description=\"Collect like terms\"/>"
              "<STEP description=\"Divide both sides by 3\"/></TASK>");
        write("libgeomt/plane.xml", "<TASK><STEP description=\"Draw the line\"/></TASK>");
        write("lessons/conspect.xml", "<CONSPECT><STEP description=\"Linear equations\"/></CONSPECT>");
        write("lessons/lesson.xml", "<LESSON/>");
        write("lessons/page.html", "<html><body>plain page</body></html>");
        write("tasks/broken.xml", "<TASK><STEP></TASK>");
    }

    std::filesystem::path install() const { return folder_.path() / "install"; }
    std::filesystem::path temp() const { return folder_.path() / "temp"; }
    std::string path(std::string_view relative) const { return (install() / relative).string(); }

    void write(std::string_view relative, std::string_view text) const {
        std::filesystem::path file = install() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A base style sheet that writes each step's description in a list item after a marker.
    static std::string base(std::string_view marker) {
        return std::string(kXslHeader) + "<xsl:template name=\"steps\"><p>" + std::string(marker) +
               "</p><ol><xsl:for-each select=\"//STEP\"><li><xsl:value-of select=\"@description\"/></li>"
               "</xsl:for-each></ol></xsl:template></xsl:stylesheet>";
    }
    // A module style sheet: the base (included or imported), a marker of its own and the base's steps.
    static std::string module(std::string_view base_reference, std::string_view marker) {
        return std::string(kXslHeader) + std::string(base_reference) +
               "<xsl:output method=\"html\" encoding=\"UTF-8\"/><xsl:template match=\"/\"><html><body><h1>" +
               std::string(marker) + "</h1><xsl:call-template name=\"steps\"/></body></html></xsl:template>"
               "</xsl:stylesheet>";
    }

  private:
    platform::testing::TempFolder folder_;
};

}  // namespace framework::testing
