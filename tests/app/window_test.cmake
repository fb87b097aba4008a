# The desktop window test: a shell script driving the real program under Xvfb with xdotool.
if(TARGET trivium)
    add_test(NAME app_desktop_window
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/desktop_window_test.sh $<TARGET_FILE:trivium>)
    set_tests_properties(app_desktop_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
