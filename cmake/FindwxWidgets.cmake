# CMake's FindwxWidgets, asked once for each list of components in a configuration: every folder of windows
# finds wxWidgets, and each answer of CMake's module runs wx-config about a dozen times.
set(_tarvelon_wx_answer "tarvelon_wxWidgets[${wxWidgets_FIND_COMPONENTS}]")
set(_tarvelon_wx_results FOUND VERSION_STRING INCLUDE_DIRS LIBRARIES LIBRARY_DIRS DEFINITIONS DEFINITIONS_DEBUG
  CXX_FLAGS USE_FILE)
get_property(_tarvelon_wx_known GLOBAL PROPERTY ${_tarvelon_wx_answer}FOUND SET)
if(_tarvelon_wx_known)
  foreach(_tarvelon_wx_result IN LISTS _tarvelon_wx_results)
    get_property(wxWidgets_${_tarvelon_wx_result} GLOBAL PROPERTY ${_tarvelon_wx_answer}${_tarvelon_wx_result})
  endforeach()
else()
  include(${CMAKE_ROOT}/Modules/FindwxWidgets.cmake)
  foreach(_tarvelon_wx_result IN LISTS _tarvelon_wx_results)
    set_property(GLOBAL PROPERTY ${_tarvelon_wx_answer}${_tarvelon_wx_result} "${wxWidgets_${_tarvelon_wx_result}}")
  endforeach()
endif()
