#!/usr/bin/perl
# Outside reference for the briefing's weather paragraphs: decodes each
# report line of standard input with Geo::METAR and prints, one line per
# report, the station, the wind direction and speed (kt), the gust (kt, 0
# without), the visibility (statute miles, -1 when not given in miles), the
# temperature and dewpoint (deg C, -99 when not given), the altimeter
# setting (inHg), whether the visibility is a lower bound (1, "P6SM"), 10 km
# or more (2, "9999") or neither (0), the weather in the decoder's words
# joined by '_' and its groups by ',' ("light_rain,mist", "-" without), and
# the first cloud layer as it names it ("few:1200", "clear" for a clear sky,
# "-" when none is decoded). A variable wind's direction is "vrb".
use strict;
use warnings;
use Geo::METAR;

while (my $line = <STDIN>) {
    chomp $line;
    $line =~ s/\r$//;
    next if length($line) < 11;
    my $m = Geo::METAR->new;
    $m->metar($line);
    my $vis = -1;
    my $more = 0;
    my $v = $m->{VISIBILITY} // '';
    if ($v =~ /^(?:Less than )?(?:(\d+) )?(\d+)\/(\d+) statute miles/) {
        $vis = ($1 // 0) + $2 / $3;
    } elsif ($v =~ /^(?:Less than )?([\d.]+) statute miles/) {
        $vis = $1;
    } elsif ($v =~ /^P(\d+) statute miles/) {
        ($vis, $more) = ($1, 1);
    } elsif ($v =~ /^9999 meters/) {
        $more = 2;
    }
    my $wx = join(',', map { s/ /_/gr } @{$m->{WEATHER} // []}) || '-';
    my $sky = '-';
    my $layer = ($m->{SKY} // [])->[0] // '';
    if ($layer =~ /^Sky Clear/) {
        $sky = 'clear';
    } elsif ($layer =~ /^(Few|Scattered|Broken|Solid Overcast|Overcast)\b.* at (\d+)ft/) {
        my %kind = (Few => 'few', Scattered => 'scattered', Broken => 'broken', Overcast => 'overcast',
                    'Solid Overcast' => 'overcast');
        $sky = "$kind{$1}:$2";
    }
    my $dir = $m->{WIND_DIR_DEG} // -1;
    $dir = 'vrb' if ($m->{WIND_DIR_ABB} // '') eq 'VRB' || $dir !~ /^-?\d+$/;
    printf "%s %s %s %s %s %s %s %s %d %s %s\n", $m->{SITE} // '-', $dir, $m->{WIND_KTS} // -1,
        $m->{WIND_GUST_KTS} || 0, $vis, $m->{TEMP_C} // -99, $m->{DEW_C} // -99, $m->{ALT} // -1, $more, $wx, $sky;
}
